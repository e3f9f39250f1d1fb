// The training save reader: never crashes; a save it accepts holds values in
// range and comes back unchanged through the writer.
#include "FuzzFile.h"
#include "core/SaveFiles.h"

using namespace polka;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& h = fuzz::Harness();
    Game& game = *h.game;
    fuzz::PutFile(h.Path(kPromoFile), data, size);
    // The check after a failed load needs a cleared record, so no name left from an earlier input
    // counts.
    game.mouse = MouseRecord{};
    // Harness() cleared the message lists, so a rejected file must add exactly one message and
    // leave no name.
    if (!LoadPromoFile(game)) {
        fuzz::Require(game.mouse.strNAME.isEmpty(), "a failed load leaves no name");
        fuzz::Require(h.messages.texts.size() == 1, "a failed load shows one message");
        return 0;
    }
    fuzz::Require(h.messages.texts.isEmpty(), "a good load is silent");
    // This is a copy, taken before game.mouse is cleared and reloaded at 619–620, so the
    // comparison has the first load's values.
    const MouseRecord loaded = game.mouse;
    fuzz::RequireEntryInRange(loaded);
    fuzz::Require(loaded.bytYEAR <= 1 && loaded.bytMONTH <= 11 && loaded.bytWEEK <= 3 &&
                      loaded.bytRANK <= 4 && loaded.intCONDITION >= 0 &&
                      loaded.intCONDITION <= 100 && loaded.bytTREND <= 1,
                  "calendar and condition in range");

    fuzz::Require(SavePromoFile(game), "a loaded mouse can be saved");
    game.mouse = MouseRecord{};
    fuzz::Require(LoadPromoFile(game), "a saved mouse loads");
    const MouseRecord& again = game.mouse;
    // SameEntry leaves out the calendar, rank, condition and trend fields, so they are compared
    // here as well.
    fuzz::Require(fuzz::SameEntry(loaded, again) && loaded.bytYEAR == again.bytYEAR &&
                      loaded.bytMONTH == again.bytMONTH && loaded.bytWEEK == again.bytWEEK &&
                      loaded.bytRANK == again.bytRANK && loaded.intCONDITION == again.intCONDITION &&
                      loaded.bytTREND == again.bytTREND,
                  "save and load give the same mouse");
    return 0;
}
