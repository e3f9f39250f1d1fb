/*
 * Runs a private race from registration to set-up. BeginPrivateMode clears the registrations.
 * LoadEntryOnShow reads an entry file into game.mouse and remembers its path, and RegisterGate
 * copies that path into a gate. PreparePrivateRace applies the conditions, fills all eight gates
 * with rivals, then overwrites each registered gate with its entry's stats.
 */
#include "racing/Private.h"

#include "core/Game.h"
#include "core/Mode.h"
#include "core/Music.h"
#include "core/SaveFiles.h"
#include "core/TextFile.h"
#include "racing/RivalTables.h"

#include <algorithm>

namespace polka {

void BeginPrivateMode(Game& game) {
    EnterModeMenus(game, ModeEntry::PrivateRace);
    game.racing.entries = PrivateEntries{};
    PlayMusic(game, kPrivateTune);
}

std::optional<EntryPanel> LoadEntryOnShow(Game& game, const QString& path) {
    // On a bad file strENTRYFILE keeps its earlier path, so RegisterGate still registers the
    // previous entry.
    if (!LoadPrivateEntry(game, path)) return std::nullopt;
    const MouseRecord& m = game.mouse;
    EntryPanel panel;
    panel.name = m.strNAME;
    panel.races = NumberText(m.bytRACES) + QStringLiteral("戦");
    panel.wins = NumberText(m.bytWINS) + QStringLiteral("勝");
    panel.ssWins = QStringLiteral("SSランク優勝回数") + NumberText(m.bytSSWINS) + QStringLiteral("回");
    panel.sire = game.sires.strSIRENAME[SireAt(m.strKETO, 0)];
    panel.damSire = game.sires.strSIRENAME[SireAt(m.strKETO, 8)];
    // Set only after a successful load, which is what lets RegisterGate accept a gate.
    game.racing.entries.strENTRYFILE = path;
    return panel;
}

bool RegisterGate(Game& game, int g) {
    PrivateEntries& e = game.racing.entries;
    // An out-of-range gate or no entry yet loaded leaves every gate unchanged.
    if (g < 0 || g >= kRunners || e.strENTRYFILE.isEmpty()) return false;
    e.strGATEFILE[g] = e.strENTRYFILE;
    return true;
}

void ShuffleGates(Game& game) {
    std::array<QString, kRunners>& gates = game.racing.entries.strGATEFILE;
    std::array<QString, kRunners> scratch;
    for (const QString& entry : gates) {
        // At most seven slots are taken before the last gate, so a free one is always left.
        int k;
        do {
            // The loop's range check rejects any k outside 0 to 7, and a taken slot is drawn
            // again, so the number of draws varies. An empty registration leaves its slot looking
            // free, so only registered paths claim gates.
            k = Int(kRunners * game.Rnd());
        } while (k < 0 || k >= kRunners || !scratch[k].isEmpty());
        scratch[k] = entry;
    }
    gates = scratch;
}

bool FillRivals(Game& game, const QString& level) {
    static constexpr struct {
        const char16_t* start;
        void (*fill)(Game&);
    } kTables[] = {
        {u"SS", FillFieldSS}, {u"Sラ", FillFieldS}, {u"Aラ", FillFieldA},
        {u"Bラ", FillFieldB}, {u"Cラ", FillFieldC}, {u"Dラ", FillFieldD},
    };
    // Only two characters are compared: "SSランク" gives "SS" and "Sランク" gives "Sラ", so the two S
    // classes stay apart.
    const QString start = level.left(2);
    for (const auto& table : kTables) {
        if (start == QString::fromUtf16(table.start)) {
            table.fill(game);
            return true;
        }
    }
    return false;
}

void PreparePrivateRace(Game& game, const PrivateConditions& conditions) {
    // Out-of-range button indices are clamped, e.g. distance 5 becomes 2.
    game.race.bytDISTANCE = static_cast<std::uint8_t>(std::clamp(conditions.distance, 0, 2));
    game.race.bytSTRAIGHT = static_cast<std::uint8_t>(std::clamp(conditions.straight, 0, 1));
    if (conditions.shuffle) ShuffleGates(game);
    // Rivals fill every gate first, and registered gates then overwrite theirs. A level naming no
    // table leaves whatever rivals the field already held.
    FillRivals(game, conditions.level);

    const MouseRecord& m = game.mouse;
    for (int g = 0; g < kRunners; ++g) {
        const QString& path = game.racing.entries.strGATEFILE[g];
        // Shuffling has already happened, so each path is read for the gate it landed in. A file
        // that fails to read keeps the rival placed there, and the read leaves the entry in
        // game.mouse for m to copy.
        if (path.isEmpty() || !ReadEntryForGate(game, path)) continue;
        Runner& r = game.racing.field.runners[g];
        r.strRUNNAME = m.strNAME;
        r.dblRUNSPEED = m.dblSPEED;
        r.dblRUNACCEL = m.dblACCEL;
        r.dblRUNGUTS = m.dblGUTS;
        r.dblRUNSTAMINA = m.dblSTAMINA;  // as stored: no condition scales it here
        r.dblRUNDEX = m.dblDEX;
        r.bytRUNQUIRK = m.bytQUIRK;
        r.bytRUNQUIRKRATE = m.bytQUIRKRATE;
        r.bytRUNSTYLE = m.bytSTYLE;
    }
    game.mouse.strNAME.clear();  // no runner of a private race is the player's own
    game.race.strRACENAME = kPrivateRaceName;
}

}  // namespace polka
