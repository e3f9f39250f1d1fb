// The seven rival tables: what a fill writes, how it draws, and the tables'
// own invariants (which catch a mistyped value).

#include "RaceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace polka::testing {
namespace {

// The six tables that take one draw per slot, each with the name that messages print and that the
// range table below is looked up by; the Final table takes no draws and is filled on its own.
const Table kLevels[] = {
    {"D", FillFieldD}, {"C", FillFieldC}, {"B", FillFieldB},
    {"A", FillFieldA}, {"S", FillFieldS}, {"SS", FillFieldSS},
};

// Fills with eight scripted draws and checks they were all taken.
std::vector<Runner> FillWith(FillField fill, double draw) {
    // A fresh harness per call, so the pushed draws are the only ones the fill can take.
    GameHarness h;
    // The same draw for every slot puts every slot on the same side of its pair, so one value
    // picks all first or all second choices.
    for (int k = 0; k < kRunners; ++k) h.rnd.Push(draw);
    fill(*h.game);
    EXPECT_EQ(h.rnd.Left(), 0u);
    auto& rs = h.game->racing.field.runners;
    // The runners are copied out because the harness, and the field in it, end with this call.
    return {rs.begin(), rs.end()};
}

TEST(RivalTables, LevelFillTakesEightDrawsAndFinalNone) {
    for (const Table& t : kLevels) {
        GameHarness h;
        // One draw beyond the slots, so a count of eight taken shows the fill stops at eight
        // rather than only when the script runs dry.
        for (int k = 0; k < kRunners + 1; ++k) h.rnd.Push(0.1);
        t.fill(*h.game);
        EXPECT_EQ(h.rnd.Taken(), 8u) << t.name;
    }
    GameHarness h;  // no draws scripted: a single draw would throw
    EXPECT_NO_THROW(FillFieldFinal(*h.game));
}

// The fill compares the draw, taken at single precision, with 0.5: below picks slot 0's first
// rival, from 0.5 up its second.
TEST(RivalTables, DrawPicksFirstBelowHalfAndSecondFromHalfAtSinglePrecision) {
    // 0.49999999999 is below 0.5 but rounds to 0.5 at single precision.
    struct Case {
        double draw;
        const char* slot0;
    } cases[] = {
        {0.0, "チュリーレ"}, {0.4999999, "チュリーレ"}, {0.49999999999, "ロンチュウワールド"},
        {0.5, "ロンチュウワールド"}, {0.999999, "ロンチュウワールド"},
    };
    for (const Case& c : cases) {
        // FillWith puts the same draw into all eight slots; only slot 0's name is checked.
        EXPECT_EQ(FillWith(FillFieldD, c.draw)[0].strRUNNAME, QString::fromUtf8(c.slot0)) << c.draw;
    }
}

TEST(RivalTables, EachSlotDrawsInSlotOrder) {
    GameHarness h;
    // Alternating draws, 0.9 in even slots and 0.1 in odd, so the expected names alternate second
    // and first choices; a fill that took the draws out of slot order would put a wrong name
    // somewhere.
    h.rnd = ScriptedRnd({0.9, 0.1, 0.9, 0.1, 0.9, 0.1, 0.9, 0.1});
    FillFieldC(*h.game);
    const char* expected[] = {"エイチュウビンセンス", "マイネチュプラチナム", "チュウモイナズマ", "シルチュガーディアン",
                              "ワシンチュウカラー",   "サイチュウサンデー",   "ブリリアンチュロード", "ペインテドブラッチュ"};
    for (int k = 0; k < kRunners; ++k)
        EXPECT_EQ(h.game->racing.field.runners[k].strRUNNAME, QString::fromUtf8(expected[k])) << k;
}

// Slot 4 gets race-state values first; the Final fill must overwrite only the nine table fields
// (name, speed, acceleration, guts, stamina, dex, quirk, quirk rate, style) and keep position,
// base speed, count, goal and side.
TEST(RivalTables, FillWritesTheNineFieldsAndLeavesTheRest) {
    GameHarness h;
    Runner& r = h.game->racing.field.runners[4];
    r.intRUNX = 123;
    r.dblRUNBASE = 9.25;
    r.intRUNCOUNT = 7;
    r.bytRUNGOAL = kPlaced;
    r.bytRUNSIDE = 0;
    FillFieldFinal(*h.game);
    EXPECT_EQ(r.strRUNNAME, QStringLiteral("フライングジハード"));
    EXPECT_EQ(r.dblRUNSPEED, 19.9);
    EXPECT_EQ(r.dblRUNACCEL, 2.9);
    EXPECT_EQ(r.dblRUNGUTS, 5.0);
    EXPECT_EQ(r.dblRUNSTAMINA, 52);
    EXPECT_EQ(r.dblRUNDEX, 3.2);
    EXPECT_EQ(r.bytRUNQUIRK, kQuirkFrets);
    EXPECT_EQ(r.bytRUNQUIRKRATE, 3);
    EXPECT_EQ(r.bytRUNSTYLE, kSenkou);
    EXPECT_EQ(r.intRUNX, 123);
    EXPECT_EQ(r.dblRUNBASE, 9.25);
    EXPECT_EQ(r.intRUNCOUNT, 7);
    EXPECT_EQ(r.bytRUNGOAL, kPlaced);
    EXPECT_EQ(r.bytRUNSIDE, 0);
}

// Both rivals of every slot of every table.
std::vector<std::pair<std::string, Runner>> AllRivals() {
    // Six tables, two draws and eight slots give 96 rivals, and the Final table eight more: 104,
    // the count the range test expects.
    std::vector<std::pair<std::string, Runner>> all;
    for (const Table& t : kLevels)
        for (double draw : {0.0, 0.5})
            for (const Runner& r : FillWith(t.fill, draw)) all.emplace_back(t.name, r);
    GameHarness h;
    FillFieldFinal(*h.game);
    for (const Runner& r : h.game->racing.field.runners) all.emplace_back("Final", r);
    return all;
}

TEST(RivalTables, ValuesLieInTheirLevelsRangesAndNamesAreUnique) {
    struct Range {
        const char* level;
        double speed[2], accel[2], guts[2], stamina[2], dex[2];
        int chance;
    } ranges[] = {
        {"D", {9.5, 11.0}, {0.5, 1.5}, {1.6, 2.5}, {17, 28}, {0.4, 1.5}, 10},
        {"C", {11.0, 12.5}, {0.8, 1.6}, {2.1, 3.2}, {22, 32}, {0.7, 1.5}, 8},
        {"B", {12.5, 14.0}, {0.9, 1.9}, {2.7, 3.7}, {26, 38}, {1.0, 2.0}, 10},
        {"A", {14.0, 15.5}, {0.8, 2.2}, {3.1, 4.2}, {29, 45}, {1.0, 2.1}, 7},
        {"S", {15.5, 17.0}, {1.3, 2.5}, {3.6, 4.8}, {34, 50}, {1.0, 2.2}, 10},
        {"SS", {17.0, 19.5}, {2.1, 4.0}, {4.0, 5.8}, {40, 60}, {1.9, 3.2}, 10},
        {"Final", {19.5, 21.0}, {2.9, 4.0}, {5.0, 6.5}, {52, 65}, {2.5, 3.5}, 3},
    };
    // Each of the 104 rivals must have its own name, which the set's final size checks.
    const auto all = AllRivals();
    ASSERT_EQ(all.size(), 104u);
    std::set<QString> names;
    for (const auto& [level, r] : all) {
        names.insert(r.strRUNNAME);
        // The level string each rival was stored with picks its row of ranges, e.g. "D" picks
        // speeds from 9.5 to 11.0, both ends included.
        const Range& g = *std::find_if(std::begin(ranges), std::end(ranges),
                                       [&](const Range& x) { return level == x.level; });
        const auto in = [](double v, const double (&lim)[2]) { return lim[0] <= v && v <= lim[1]; };
        SCOPED_TRACE(level + " " + r.strRUNNAME.toStdString());
        EXPECT_TRUE(in(r.dblRUNSPEED, g.speed));
        EXPECT_TRUE(in(r.dblRUNACCEL, g.accel));
        EXPECT_TRUE(in(r.dblRUNGUTS, g.guts));
        EXPECT_TRUE(in(r.dblRUNSTAMINA, g.stamina));
        EXPECT_TRUE(in(r.dblRUNDEX, g.dex));
        EXPECT_LE(r.bytRUNQUIRKRATE, g.chance);
        EXPECT_LE(r.bytRUNQUIRK, kQuirkNone);
        EXPECT_LE(r.bytRUNSTYLE, kOikomi);
        // A rival without a quirk must carry a rate of zero.
        if (r.bytRUNQUIRK == kQuirkNone) {
            EXPECT_EQ(r.bytRUNQUIRKRATE, 0);
        }
        const int len = r.strRUNNAME.size();
        EXPECT_TRUE(len >= 2 && len <= 10);
    }
    EXPECT_EQ(names.size(), 104u);
}

// For D to S the sixteen rivals of a level must have sixteen distinct speeds covering consecutive
// tenths from the level's lowest, e.g. D's 9.5 gives 95 to 110, its range top of 11.0; SS is left
// out, its range holding 26 tenths.
TEST(RivalTables, LevelSpeedsFillTheirGridOfTenths) {
    const auto all = AllRivals();
    const double lowest[] = {9.5, 11.0, 12.5, 14.0, 15.5};
    for (int lv = 0; lv < 5; ++lv) {
        std::set<int> tenths;
        for (const auto& [level, r] : all)
            if (level == kLevels[lv].name) tenths.insert(static_cast<int>(r.dblRUNSPEED * 10 + 0.5));
        std::set<int> grid;
        for (int k = 0; k < 16; ++k) grid.insert(static_cast<int>(lowest[lv] * 10 + 0.5) + k);
        EXPECT_EQ(tenths, grid) << kLevels[lv].name;
    }
}

// The two named rivals carry the Dawdles quirk at rate zero; every other quirked rival needs a
// rate of at least one.
TEST(RivalTables, QuirkedRivalsHaveAChanceSaveTheTwoDawdlersOfLevelD) {
    for (const auto& [level, r] : AllRivals()) {
        if (r.bytRUNQUIRK == kQuirkNone) continue;
        const bool exempt = r.strRUNNAME == QStringLiteral("ロンチュウワールド") ||
                            r.strRUNNAME == QStringLiteral("サヤチュウ");
        if (exempt) {
            EXPECT_EQ(r.bytRUNQUIRK, kQuirkDawdles);
            EXPECT_EQ(r.bytRUNQUIRKRATE, 0);
        } else {
            EXPECT_GE(r.bytRUNQUIRKRATE, 1) << r.strRUNNAME.toStdString();
        }
    }
}

TEST(RivalTables, SecondSsRivalsMirrorFinalRivals) {
    // Draw 0.5 fills SS with each slot's second choice; its slot 7 must equal Final's slot 2 in
    // every compared field including speed, and its slot 4 Final's slot 4 in all but speed.
    const auto ss = FillWith(FillFieldSS, 0.5);
    GameHarness h;
    FillFieldFinal(*h.game);
    const auto& fin = h.game->racing.field.runners;
    struct Pair {
        int ssSlot, finalSlot;
        bool sameSpeed;
    } pairs[] = {{7, 2, true}, {4, 4, false}};
    for (const Pair& p : pairs) {
        const Runner& a = ss[p.ssSlot];
        const Runner& b = fin[p.finalSlot];
        EXPECT_EQ(a.dblRUNSPEED == b.dblRUNSPEED, p.sameSpeed);
        EXPECT_EQ(a.dblRUNACCEL, b.dblRUNACCEL);
        EXPECT_EQ(a.dblRUNGUTS, b.dblRUNGUTS);
        EXPECT_EQ(a.dblRUNSTAMINA, b.dblRUNSTAMINA);
        EXPECT_EQ(a.dblRUNDEX, b.dblRUNDEX);
        EXPECT_EQ(a.bytRUNQUIRK, b.bytRUNQUIRK);
        EXPECT_EQ(a.bytRUNQUIRKRATE, b.bytRUNQUIRKRATE);
        EXPECT_EQ(a.bytRUNSTYLE, b.bytRUNSTYLE);
    }
}

}  // namespace
}  // namespace polka::testing
