// Private races without windows: the mode entry, the entry on show and the
// gates it is registered into, the gate shuffle, and the field of rivals and
// entries read again at the start, with missing and damaged entry files.

#include "RaceFixture.h"
#include "core/SaveFiles.h"
#include "racing/Private.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>

namespace polka {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::GameHarness;

// Pedigree string stored in every entry this file writes; the on-show test reads the sire and dam
// sire names from it, so changing it changes which table names those expectations pick.
const QString kKeto = u"007045226000100012003150200031064099120005088"_s;

// Writes an entry file "Private/<name>.Prv" as retirement does; its path.
QString WriteEntry(GameHarness& h, const QString& name, double speed, int style, int quirk = kQuirkNone) {
    // The entry is built in the game's own mouse record because saving reads it from there, and
    // every counted and rated field gets a distinct value so that a reader which swaps two fields
    // fails the later checks.
    MouseRecord& m = h.game->mouse;
    m = MouseRecord{};
    m.strNAME = name;
    m.bytRACES = 12;
    m.bytWINS = 3;
    m.bytSSWINS = 1;
    m.dblSPEED = speed;
    m.dblACCEL = 8.5;
    m.dblGUTS = 7.25;
    m.dblSTAMINA = 15.3;
    m.dblDEX = 9.99;
    m.bytQUIRK = static_cast<std::uint8_t>(quirk);
    m.bytQUIRKRATE = 13;
    m.bytSTYLE = static_cast<std::uint8_t>(style);
    m.strKETO = kKeto;
    EXPECT_TRUE(SavePrivateEntry(*h.game));
    // Clearing both message lists after saving leaves them holding only what the test's own later
    // steps produce.
    h.messages.texts.clear();
    h.messages.titles.clear();
    // Blanking the record again means a later read cannot pass just by finding these values still
    // in the mouse record.
    m = MouseRecord{};
    // The path is built here apart from SavePrivateEntry, so if the save used a different name or
    // folder the later loads of this path fail.
    return h.Path(u"Private/"_s + name + u".Prv"_s);
}

// Flips one byte in place, at index at of zero-based line line; lines are split on '\n' alone, so
// each keeps any '\r', and joining with the same separator restores every other byte exactly. Both
// indexes must lie inside the file.
void Damage(const QString& path, int line, int at) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = f.readAll().split('\n');
    f.close();
    // An 'A' becomes 'B' and any other byte becomes 'A', so the byte changes whatever it held.
    lines[line][at] = lines[line][at] == 'A' ? 'B' : 'A';
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(lines.join('\n'));
}

// Runner names gate by gate, so that a whole field compares in a single expectation.
std::array<QString, kRunners> Names(const Game& game) {
    std::array<QString, kRunners> names;
    for (int i = 0; i < kRunners; ++i) names[i] = game.racing.field.runners[i].strRUNNAME;
    return names;
}

TEST(PrivateMode, EntryClearsTheGatesAndPlaysItsTune) {
    GameHarness h;
    Game& game = *h.game;
    // An empty tune file is enough: the test checks only which file the sequencer was given and
    // that Play was its last call.
    QFile(h.Path("mode2.mid")).open(QIODevice::WriteOnly);
    // Stale gate and entry paths, as an earlier session could leave them, must all be blank after
    // entering the mode.
    game.racing.entries.strGATEFILE[3] = u"/old.prv"_s;
    game.racing.entries.strENTRYFILE = u"/old.prv"_s;
    BeginPrivateMode(game);
    EXPECT_EQ(game.core.bytMODE, kModePrivateRace);
    EXPECT_TRUE(game.menu.mnuRESET);
    // While the mode runs, reset is the only one of these menu items left enabled.
    EXPECT_FALSE(game.menu.mnuPRIVATE || game.menu.mnuVIDEO || game.menu.mnuNEW || game.menu.mnuDATA);
    EXPECT_EQ(game.racing.entries.strGATEFILE, (std::array<QString, kRunners>{}));
    EXPECT_EQ(game.racing.entries.strENTRYFILE, u""_s);
    EXPECT_EQ(h.sequencer.FileName(), h.Path("mode2.mid"));
    EXPECT_EQ(h.sequencer.log.last(), "Play");
}

TEST(PrivateEntryOnShow, ShowsTheRecordAndTwoAncestorsAndKeepsItThroughABadFile) {
    GameHarness h;
    Game& game = *h.game;
    FillSireTables(game.sires);
    const QString a = WriteEntry(h, u"チュウ　ムサシ"_s, 12.5, kSenkou);
    const QString b = WriteEntry(h, u"ハヤテ"_s, 11.0, kNige);

    // With no entry on show, registration fails and leaves the gate blank.
    EXPECT_FALSE(RegisterGate(game, 0)) << "nothing loaded yet";
    EXPECT_EQ(game.racing.entries.strGATEFILE[0], u""_s);

    // Loading builds the panel texts and also records the path as the entry on show, which
    // registration later copies into a gate.
    const auto panel = LoadEntryOnShow(game, a);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->name, u"チュウ　ムサシ"_s);
    // Counts are padded with a leading space before their unit.
    EXPECT_EQ(panel->races, u" 12戦"_s);
    EXPECT_EQ(panel->wins, u" 3勝"_s);
    EXPECT_EQ(panel->ssWins, u"SSランク優勝回数 1回"_s);
    EXPECT_EQ(panel->sire, game.sires.strSIRENAME[7]);       // pedigree digits 1 to 3
    EXPECT_EQ(panel->damSire, game.sires.strSIRENAME[200]);  // pedigree digits 25 to 27
    EXPECT_FALSE(panel->sire.isEmpty() || panel->damSire.isEmpty());
    EXPECT_EQ(game.racing.entries.strENTRYFILE, a);

    // A into gates 1 and 2, then B into gate 2.
    EXPECT_TRUE(RegisterGate(game, 0));
    // Gates here are zero-based: A goes to 0 and 1, and registering 1 again once B is on show
    // replaces A there.
    EXPECT_TRUE(RegisterGate(game, 1));
    ASSERT_TRUE(LoadEntryOnShow(game, b));
    EXPECT_TRUE(RegisterGate(game, 1));
    EXPECT_EQ(game.racing.entries.strGATEFILE[0], a);
    EXPECT_EQ(game.racing.entries.strGATEFILE[1], b);

    // A damaged file leaves B on show: a registration registers B.
    QFile::copy(b, h.Path("Private/bad.prv"));
    // One byte on the third line changes, and the loader rejects the file for it.
    Damage(h.Path("Private/bad.prv"), 2, 3);
    // Each failed load, damaged or missing, shows the same format message and leaves the earlier
    // entry on show, so gate 7 below gets B.
    EXPECT_FALSE(LoadEntryOnShow(game, h.Path("Private/bad.prv")));
    EXPECT_FALSE(LoadEntryOnShow(game, h.Path("Private/missing.prv")));
    EXPECT_EQ(h.messages.texts, (QStringList{u"このファイルは正しい形式ではありません"_s,
                                             u"このファイルは正しい形式ではありません"_s}));
    EXPECT_TRUE(RegisterGate(game, 7));
    EXPECT_EQ(game.racing.entries.strGATEFILE[7], b);

    // Counts beyond a career's, from an edited file, are shown as they stand.
    QFile many(h.Path("Private/many.prv"));
    ASSERT_TRUE(QFile::copy(a, many.fileName()));
    ASSERT_TRUE(many.open(QIODevice::ReadWrite));
    QList<QByteArray> lines = many.readAll().split('\n');
    lines[1] = "JVADYAAKW\r";  // 255 races, 3 wins, 24 SS wins and their sum
    // Emptying the file before writing leaves no tail of the old text when the edited line is
    // shorter.
    ASSERT_TRUE(many.resize(0));
    many.write(lines.join('\n'));
    many.close();
    const auto counted = LoadEntryOnShow(game, many.fileName());
    ASSERT_TRUE(counted);
    EXPECT_EQ(counted->races, u" 255戦"_s);
    EXPECT_EQ(counted->ssWins, u"SSランク優勝回数 24回"_s);
}

TEST(PrivateShuffle, EachRegistrationTakesAFreeGateDrawnAgainUntilFree) {
    GameHarness h;
    Game& game = *h.game;
    const QString p = u"/p.prv"_s;
    game.racing.entries.strGATEFILE = {u""_s, p, u""_s, u""_s, p, u""_s, u""_s, u""_s};
    // Gate by gate: 7 | 7 | 7 taken, 0 | 0 | 7 and 0 taken, 0 ... | 4 | 4 | 4; an empty
    // gate leaves its slot free for a later one.
    for (double d : {0.9, 0.9, 0.9, 0.0, 0.0, 0.9, 0.0, 0.9, 0.0, 0.5, 0.5, 0.5}) h.rnd.Push(d);
    // Each draw u lands on gate Int(8u): 0.9 gives 7, 0.5 gives 4 and 0.0 gives 0, and a draw that
    // lands on a taken gate is drawn again, which is how the two copies of p end in gates 0 and 7.
    ShuffleGates(game);
    // All twelve draws are taken and no more, which pins the exact number of redraws.
    EXPECT_EQ(h.rnd.Left(), 0u);
    EXPECT_EQ(game.racing.entries.strGATEFILE,
              (std::array<QString, kRunners>{p, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, p}));

    // Eight entries are dealt out as a permutation.
    GameHarness all;
    // A fixed seed makes the deal repeatable; the inequality below holds only because this seed
    // does not deal the identity.
    SeededRnd seeded(5);
    all.game->dev.rnd = &seeded;
    std::array<QString, kRunners> gates;
    for (int g = 0; g < kRunners; ++g) gates[g] = QString::number(g);
    all.game->racing.entries.strGATEFILE = gates;
    ShuffleGates(*all.game);
    auto dealt = all.game->racing.entries.strGATEFILE;
    EXPECT_NE(dealt, gates);
    // Sorting the dealt gates back into the original list shows no entry was lost or doubled.
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(dealt, gates);
}

TEST(PrivateStart, EntriesTakeTheirGatesAndRivalsOfTheClassTheRest) {
    GameHarness h;
    Game& game = *h.game;
    const QString a = WriteEntry(h, u"チュウ　ムサシ"_s, 12.5, kSenkou, kQuirkBolts);
    const QString b = WriteEntry(h, u"ハヤテ"_s, 11.0, kOikomi, kQuirkDawdles);
    // Gates 0 and 2 name the same entry file, and each gate reads it on its own.
    game.racing.entries.strGATEFILE = {a, b, a, u""_s, u""_s, u""_s, u""_s, u""_s};
    // A name in the player's record that must come out blank, since no runner of a private race
    // belongs to the player.
    game.mouse.strNAME = u"育成中"_s;
    // Eight draws, one per gate: the rival fill takes all of them although three gates hold
    // entries, as the empty queue at the end shows.
    const std::vector<double> draws = {0.1, 0.9, 0.2, 0.8, 0.3, 0.7, 0.4, 0.6};
    for (double d : draws) h.rnd.Push(d);
    PrivateConditions c;
    c.distance = kDistShort;
    c.straight = kStraightShort;
    c.level = u"Dランク"_s;
    PreparePrivateRace(game, c);

    // A second harness with the same draws fills a plain D-rank field; matching gates 3 to 7 shows
    // that entries replace rivals only in their own gates, without shifting the draws the rivals
    // use.
    GameHarness d;
    for (double x : draws) d.rnd.Push(x);
    FillFieldD(*d.game);
    for (int g = 3; g < kRunners; ++g)
        EXPECT_EQ(game.racing.field.runners[g].strRUNNAME, d.game->racing.field.runners[g].strRUNNAME) << g;
    const Runner& r0 = game.racing.field.runners[0];
    EXPECT_EQ(r0.strRUNNAME, u"チュウ　ムサシ"_s);
    EXPECT_DOUBLE_EQ(r0.dblRUNSPEED, 12.5);
    EXPECT_DOUBLE_EQ(r0.dblRUNACCEL, 8.5);
    EXPECT_DOUBLE_EQ(r0.dblRUNGUTS, 7.25);
    // Stamina is taken from the file unchanged.
    EXPECT_DOUBLE_EQ(r0.dblRUNSTAMINA, 15.3) << "as stored, no condition";
    EXPECT_DOUBLE_EQ(r0.dblRUNDEX, 9.99);
    EXPECT_EQ(r0.bytRUNQUIRK, kQuirkBolts);
    EXPECT_EQ(r0.bytRUNQUIRKRATE, 13);
    EXPECT_EQ(r0.bytRUNSTYLE, kSenkou);
    EXPECT_EQ(game.racing.field.runners[1].strRUNNAME, u"ハヤテ"_s);
    EXPECT_EQ(game.racing.field.runners[1].bytRUNSTYLE, kOikomi);
    EXPECT_EQ(game.racing.field.runners[1].bytRUNQUIRK, kQuirkDawdles);
    EXPECT_EQ(game.racing.field.runners[2].strRUNNAME, u"チュウ　ムサシ"_s);
    EXPECT_EQ(game.race.bytDISTANCE, kDistShort);
    EXPECT_EQ(game.race.bytSTRAIGHT, kStraightShort);
    EXPECT_EQ(game.race.strRACENAME, u"プライベートレース"_s);
    EXPECT_EQ(game.mouse.strNAME, u""_s) << "no runner is the player's";
    EXPECT_TRUE(h.messages.texts.isEmpty());
    EXPECT_EQ(h.rnd.Left(), 0u);
}

TEST(PrivateStart, EveryClassOfTheListPicksItsTable) {
    // Index k of this list matches index k of kRivalLevels, from SS down to D.
    const testing::FillField tables[] = {FillFieldSS, FillFieldS, FillFieldA, FillFieldB, FillFieldC, FillFieldD};
    for (int k = 0; k < 6; ++k) {
        GameHarness h, want;
        for (int i = 0; i < kRunners; ++i) {
            // Both harnesses get the same eight draws, so any difference in names comes from the
            // table alone.
            h.rnd.Push(0.75);
            want.rnd.Push(0.75);
        }
        PrivateConditions c;
        c.level = kRivalLevels[k];
        PreparePrivateRace(*h.game, c);
        tables[k](*want.game);
        EXPECT_EQ(Names(*h.game), Names(*want.game)) << kRivalLevels[k].toStdString();
        // Conditions left at their defaults give a middle distance and a long straight.
        EXPECT_EQ(h.game->race.bytDISTANCE, kDistMiddle);
        EXPECT_EQ(h.game->race.bytSTRAIGHT, kStraightLong);
    }
}

TEST(PrivateStart, AMissingOrDamagedEntryLeavesItsGatesRivalWithAMessage) {
    GameHarness h;
    Game& game = *h.game;
    const QString good = WriteEntry(h, u"ハヤテ"_s, 11.0, kNige);
    const QString gone = WriteEntry(h, u"ムサシ"_s, 12.0, kNige);
    const QString bad = WriteEntry(h, u"ミケ"_s, 12.0, kNige);
    // Deleted after writing, so its gate names a file that is gone.
    QFile::remove(gone);
    Damage(bad, 2, 5);  // the line-3 sum no longer agrees; name and record still read
    // Gates 1 and 4 keep their B-rank rivals and only gate 3 takes its entry.
    game.racing.entries.strGATEFILE = {u""_s, gone, u""_s, good, bad, u""_s, u""_s, u""_s};
    for (int i = 0; i < kRunners; ++i) h.rnd.Push(0.25);
    PrivateConditions c;
    c.level = u"Bランク"_s;
    PreparePrivateRace(game, c);

    GameHarness want;
    for (int i = 0; i < kRunners; ++i) want.rnd.Push(0.25);
    FillFieldB(*want.game);
    auto expected = Names(*want.game);
    expected[3] = u"ハヤテ"_s;
    EXPECT_EQ(Names(game), expected);
    // One message per failed entry, in gate order, each naming its path.
    EXPECT_EQ(h.messages.texts, (QStringList{GateEntryBadMessage(gone), GateEntryBadMessage(bad)}));
    EXPECT_EQ(h.messages.texts[0], u"ファイル名["_s + gone + u"]\r\n上記ファイルの形式が壊れているのでロードで出来ませんでした"_s);
    EXPECT_EQ(game.mouse.strNAME, u""_s);
}

TEST(PrivateStart, TheSameEntryTwiceWithTheShuffleRunsTwiceInTwoGates) {
    GameHarness h;
    Game& game = *h.game;
    const QString p = WriteEntry(h, u"ポチ"_s, 10.0, kSashi);
    // Same gates and the same twelve shuffle draws as the shuffle test, so the entry lands in
    // gates 0 and 7.
    game.racing.entries.strGATEFILE = {u""_s, p, u""_s, u""_s, p, u""_s, u""_s, u""_s};
    for (double d : {0.9, 0.9, 0.9, 0.0, 0.0, 0.9, 0.0, 0.9, 0.0, 0.5, 0.5, 0.5}) h.rnd.Push(d);
    // Eight more draws follow for the rival fill, which takes them after the shuffle has used its
    // twelve.
    for (int i = 0; i < kRunners; ++i) h.rnd.Push(0.0);
    PrivateConditions c;
    c.shuffle = true;
    PreparePrivateRace(game, c);
    const auto names = Names(game);
    // The same file in two gates loads twice and runs as two runners.
    EXPECT_EQ(std::count(names.begin(), names.end(), u"ポチ"_s), 2);
    EXPECT_EQ(names[0], u"ポチ"_s);
    EXPECT_EQ(names[7], u"ポチ"_s);
    EXPECT_EQ(h.rnd.Left(), 0u);
}

}  // namespace
}  // namespace polka
