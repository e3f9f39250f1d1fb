// The music setting reader: never crashes or speaks, sets the marks to match
// a switch of 0 or 1, and what it leaves is written and read back alike.
#include "FuzzFile.h"
#include "core/Settings.h"

using namespace polka;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& h = fuzz::Harness();
    Game& game = *h.game;
    fuzz::PutFile(h.Path("Pum.Dat"), data, size);
    game.core.bytMUSICOFF = 0;
    game.menu.checkMUSICON = false;
    game.menu.checkMUSICOFF = false;
    LoadMusicSetting(game);
    fuzz::Require(h.messages.texts.isEmpty(), "the settings file never shows a message");
    const int off = game.core.bytMUSICOFF;
    if (off == 0) fuzz::Require(game.menu.checkMUSICON && !game.menu.checkMUSICOFF, "on is marked");
    if (off == 1) fuzz::Require(!game.menu.checkMUSICON && game.menu.checkMUSICOFF, "off is marked");
    if (off > 1) fuzz::Require(!game.menu.checkMUSICON && !game.menu.checkMUSICOFF, "marks left");

    const bool on = game.menu.checkMUSICON;
    fuzz::Require(SaveMusicSetting(game), "the setting can be saved");
    LoadMusicSetting(game);
    fuzz::Require(game.core.bytMUSICOFF == (on ? 0 : 1), "the saved choice comes back");
    return 0;
}
