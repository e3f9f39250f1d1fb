// The two entry-file readers: never crash, agree on every file, accept only
// values in range, and an accepted entry comes back unchanged through the writer.
#include "FuzzFile.h"
#include "core/SaveFiles.h"
#include "core/TextFile.h"

using namespace polka;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& h = fuzz::Harness();
    Game& game = *h.game;
    const QString path = h.Path("Private/fuzz.prv");
    fuzz::PutFile(path, data, size);
    // Both readers start from a blank record, so the comparison below sees only what each reader
    // set from the file.
    game.mouse = MouseRecord{};
    const bool chooser = LoadPrivateEntry(game, path);
    const MouseRecord first = game.mouse;
    game.mouse = MouseRecord{};
    const bool gate = ReadEntryForGate(game, path);
    fuzz::Require(chooser == gate, "both readers judge a file alike");
    // The readers must agree (checked just above), so a refused file gives exactly two messages,
    // one from each reader, and an accepted file gives none.
    fuzz::Require(h.messages.texts.size() == (chooser ? 0 : 2), "one message per refusal");
    if (!chooser) return 0;
    fuzz::Require(fuzz::SameEntry(first, game.mouse), "both readers read the same entry");
    fuzz::RequireEntryInRange(first);

    // The saved path joins strNAME into the Private directory, so only names IsPlainFileName
    // accepts are taken through the writer.
    if (!IsPlainFileName(first.strNAME + ".Prv")) return 0;
    h.messages.texts.clear();
    fuzz::Require(SavePrivateEntry(game), "a read entry with a plain name can be registered");
    game.mouse = MouseRecord{};
    const QString saved = h.Path("Private/" + first.strNAME + ".Prv");
    fuzz::Require(LoadPrivateEntry(game, saved), "a registered entry reads back");
    fuzz::Require(fuzz::SameEntry(first, game.mouse), "registering keeps the entry");
    // The registered copy is deleted so it does not stay in Private for later inputs.
    QFile::remove(saved);
    return 0;
}
