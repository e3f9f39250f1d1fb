#include "core/Settings.h"

#include "core/Game.h"
#include "core/TextFile.h"

namespace polka {
namespace {

// The check value kept under the setting: a fixed rule, different for every
// setting 0 to 255, so that a hand-edited first line alone does not pass.
int CheckValue(int setting) { return (setting * 7919 + 2741) % 10007; }

}  // namespace

void LoadMusicSetting(Game& game) {
    std::uint8_t& off = game.core.bytMUSICOFF;
    TextFileReader in(game.PathOf(kSettingsFile));
    if (!in.IsOpen()) {
        off = 0;
    } else {
        if (auto line = in.ReadLine()) {
            const auto value = ParseWholeNumber(FirstField(*line));
            if (value && *value >= 0 && *value <= 255) off = static_cast<std::uint8_t>(*value);
        }
        const auto line = in.ReadLine();
        const auto check = line ? ParseWholeNumber(FirstField(*line)) : std::nullopt;
        if (!check || *check != CheckValue(off)) off = 0;
    }
    // Another value (a file edited by hand) keeps music off and leaves the marks.
    if (off == 0) {
        game.menu.checkMUSICON = true;
        game.menu.checkMUSICOFF = false;
    } else if (off == 1) {
        game.menu.checkMUSICON = false;
        game.menu.checkMUSICOFF = true;
    }
    if (game.dev.frame) game.dev.frame->MenusChanged();
}

bool SaveMusicSetting(Game& game) {
    const int setting = game.menu.checkMUSICON ? 0 : 1;
    return WriteTextFile(game.PathOf(kSettingsFile),
                         {QString::number(setting), NumberText(CheckValue(setting))}, AtLink::kFollow);
}

}  // namespace polka
