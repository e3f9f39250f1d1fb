// The home-bred dam reader: never crashes or speaks; what it accepts is in
// range and comes back unchanged through the writer.
#include "FuzzFile.h"
#include "core/SaveFiles.h"

using namespace polka;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& h = fuzz::Harness();
    Game& game = *h.game;
    fuzz::PutFile(h.Path(kFirmFile), data, size);
    // The harness and game persist across inputs, so the dam slots are cleared first; whatever the
    // checks below see then comes from this input alone.
    game.home = HomeDam{};
    LoadFirmFile(game);
    fuzz::Require(h.messages.texts.isEmpty(), "the dam file never shows a message");
    const HomeDam loaded = game.home;
    // Counts the leading named slots up to the first empty one: names A, empty, B give filled 1.
    int filled = 0;
    while (filled < HomeDam::kSlots && !loaded.strHOMENAME[filled].isEmpty()) ++filled;
    for (int i = 0; i < HomeDam::kSlots; ++i) {
        fuzz::Require(loaded.strHOMENAME[i].size() <= 10, "name of at most ten characters");
        fuzz::Require(loaded.strHOMEKETO[i].isEmpty() || fuzz::IsPedigree(loaded.strHOMEKETO[i]),
                      "pedigree of 45 digits or none");
    }

    // Whatever the reader accepted must be writable again; a refusal aborts, so libFuzzer keeps
    // the input.
    fuzz::Require(SaveFirmFile(game), "the loaded dams can be saved");
    game.home = HomeDam{};
    LoadFirmFile(game);
    for (int i = 0; i < filled; ++i) {
        fuzz::Require(game.home.strHOMENAME[i] == loaded.strHOMENAME[i] &&
                          game.home.bytHOMEWINS[i] == loaded.bytHOMEWINS[i] &&
                          game.home.strHOMEKETO[i] == loaded.strHOMEKETO[i],
                      "save and load give the same dams");
    }
    // Slots past the first gap must come back empty, so with A, empty, B only A survives the save
    // and load.
    for (int i = filled; i < HomeDam::kSlots; ++i) {
        fuzz::Require(game.home.strHOMENAME[i].isEmpty(), "only leading dams are kept");
    }
    return 0;
}
