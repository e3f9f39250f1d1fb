// The record after a career race: counts, promotion and its gains, the small
// gains of a loss, the condition swing, the record window and the next week.
#include "FlowFixture.h"

#include "career/Bookkeeping.h"
#include "career/Record.h"
#include "career/Training.h"
#include "core/SaveFiles.h"

#include <QFileInfo>

namespace polka::testing {
namespace {

// Fixture for booking a finished career race, with named runners and a helper that sets the
// finishing order.
class BookkeepingTest : public FlowTest {
protected:
    BookkeepingTest() {
        // The rivals are ライバル0 to ライバル7 and gate 4 carries the mouse's name, so the mouse's row
        // can be told apart.
        for (int i = 0; i < kRunners; ++i) Field().runners[i].strRUNNAME = QStringLiteral("ライバル%1").arg(i);
        Field().runners[kMouseGate].strRUNNAME = game.mouse.strNAME;
    }
    RaceField& Field() { return game.racing.field; }
    // The mouse runs from gate 5; a win puts that runner first.
    void Finish(bool won) {
        // In this order runner 4, the mouse, is last. A win swaps the first and last entries,
        // giving {4, 0, 1, 3, 5, 6, 7, 2}.
        Field().bytORDER = {2, 0, 1, 3, 5, 6, 7, 4};
        if (won) std::swap(Field().bytORDER[0], Field().bytORDER[7]);
    }
    // True when the promotion save exists under the harness's path.
    bool Saved() const { return QFileInfo::exists(h.Path(kPromoFile)); }

    static constexpr int kMouseGate = 4;
};

TEST_F(BookkeepingTest, CountsPromotesAndSwingsTheConditionOnce) {
    enum Gains { kNone, kPromotion, kSmall };
    struct Case {
        const char* what;
        int rank, grade, condition, trend;
        bool won;
        double draw;
        int newRank, wins, ssWins;
        Gains gains;
        int newCondition, newTrend;
    } cases[] = {
        {"a D win", kRankD, kGradeRankRace, 50, kTrendRising, true, 0.0, kRankC, 1, 0, kNone, 60, kTrendRising},
        {"an A win at 80", kRankA, kGradeRankRace, 80, kTrendRising, true, 0.0, kRankS, 1, 0, kPromotion, 90,
         kTrendRising},
        {"an A win at 79", kRankA, kGradeRankRace, 79, kTrendFalling, true, 0.0, kRankS, 1, 0, kNone, 69,
         kTrendFalling},
        {"an S win at 95", kRankS, kGradeSpecialS, 95, kTrendFalling, true, 0.0, kRankS, 1, 0, kNone, 85,
         kTrendFalling},
        {"an SS win", kRankS, kGradeSpecialSS, 50, kTrendRising, true, 0.0, kRankS, 1, 1, kNone, 60, kTrendRising},
        {"the final won", kRankS, kGradeFinal, 50, kTrendRising, true, 0.0, kRankS, 1, 1, kNone, 60, kTrendRising},
        {"an SS race lost", kRankS, kGradeSpecialSS, 50, kTrendRising, false, 0.0, kRankS, 0, 0, kNone, 60,
         kTrendRising},
        {"a loss at 80", kRankB, kGradeRankRace, 80, kTrendFalling, false, 0.0, kRankB, 0, 0, kNone, 70,
         kTrendFalling},
        {"a loss at 81", kRankB, kGradeRankRace, 81, kTrendFalling, false, 0.0, kRankB, 0, 0, kSmall, 71,
         kTrendFalling},
        {"rising 95 tops out", kRankC, kGradeRankRace, 95, kTrendRising, false, 0.0, kRankC, 0, 0, kSmall, 100,
         kTrendFalling},
        {"rising 90 reaches 100", kRankC, kGradeRankRace, 90, kTrendRising, false, 0.0, kRankC, 0, 0, kSmall, 100,
         kTrendFalling},
        {"falling 5 bottoms out", kRankC, kGradeRankRace, 5, kTrendFalling, false, 0.0, kRankC, 0, 0, kNone, 0,
         kTrendRising},
        {"falling 10 reaches 0", kRankC, kGradeRankRace, 10, kTrendFalling, false, 0.0, kRankC, 0, 0, kNone, 0,
         kTrendRising},
        {"the largest swing", kRankC, kGradeRankRace, 50, kTrendRising, false, 0.99999, kRankC, 0, 0, kNone, 74,
         kTrendRising},
        {"the largest fall", kRankC, kGradeRankRace, 50, kTrendFalling, false, 0.99999, kRankC, 0, 0, kNone, 26,
         kTrendFalling},
    };
    // Each case runs on its own harness and view, copying the fixture's mouse and field, so draws,
    // saves and logs do not carry over between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness local;
        FlowView localView;
        Game& g = *local.game;
        g.career.view = &localView;
        g.core.bytMODE = kModeTraining;
        g.mouse = game.mouse;
        g.racing.field = game.racing.field;
        g.mouse.bytRACES = 3;
        g.mouse.bytRANK = std::uint8_t(c.rank);
        g.race.bytGRADE = std::uint8_t(c.grade);
        g.mouse.intCONDITION = std::int16_t(c.condition);
        g.mouse.bytTREND = std::uint8_t(c.trend);
        g.racing.field.bytORDER = {2, 0, 1, 3, 5, 6, 7, 4};
        if (c.won) std::swap(g.racing.field.bytORDER[0], g.racing.field.bytORDER[7]);
        // Exactly one draw is queued, and the check for none left proves the condition swings
        // once.
        local.rnd.Push(c.draw);
        // Confirms the order alone decides the win before booking starts.
        EXPECT_EQ(WonTheRace(g), c.won);

        BookRaceResult(g);

        const MouseRecord& m = g.mouse;
        EXPECT_EQ(local.rnd.Left(), 0u);
        EXPECT_EQ(m.bytRACES, 4);
        EXPECT_EQ(m.bytRANK, c.newRank);
        EXPECT_EQ(m.bytWINS, c.wins);
        EXPECT_EQ(m.bytSSWINS, c.ssWins);
        // The gains act as 0/1 factors: promotion adds 0.75 speed, a small gain adds 0.1, and
        // stamina rises only on promotion.
        const double promoted = c.gains == kPromotion ? 1 : 0, small = c.gains == kSmall ? 1 : 0;
        EXPECT_DOUBLE_EQ(m.dblSPEED, 12.5 + 0.75 * promoted + 0.1 * small);
        EXPECT_DOUBLE_EQ(m.dblACCEL, 1.25 + 0.1 * promoted + 0.01 * small);
        EXPECT_DOUBLE_EQ(m.dblGUTS, 2.5 + 0.3 * promoted + 0.03 * small);
        EXPECT_DOUBLE_EQ(m.dblSTAMINA, 30.0 + 3 * promoted);
        EXPECT_DOUBLE_EQ(m.dblDEX, 1.5 + 0.1 * promoted + 0.01 * small);
        EXPECT_EQ(m.intCONDITION, c.newCondition);
        EXPECT_EQ(m.bytTREND, c.newTrend);
        // The next week is saved and shown.
        EXPECT_EQ(m.bytWEEK, 1);
        EXPECT_TRUE(QFileInfo::exists(local.Path(kPromoFile)));
        EXPECT_EQ(localView.log, QStringList({"ShowTrainingWeek"}));
    }
}

// Condition 95 rising with draw 0 becomes 100, and the week view built afterwards reflects 100,
// not 95.
TEST_F(BookkeepingTest, TheNextWeekShowsTheSwungCondition) {
    game.mouse.intCONDITION = 95;
    game.mouse.bytTREND = kTrendRising;
    Finish(false);
    Draws({0.0});
    BookRaceResult(game);
    EXPECT_EQ(TrainingWeekView(game).comment, "絶好調ちゅう！");
    EXPECT_EQ(TrainingWeekView(game).frameInterval, 3);
}

TEST_F(BookkeepingTest, AnOpenRecordWindowShowsTheNewCountsBeforeTheNextWeek) {
    RecordView seen;
    // The snapshot is taken at ShowRecord, so it proves the counts changed before the record
    // window refreshed: 11 races become 12 and 2 wins become 3.
    view.onRecord = [&] { seen = RecordViewOf(game.mouse); };
    game.mouse.bytRACES = 11;
    game.mouse.bytWINS = 2;
    game.core.bytSEISEKIOPEN = 1;
    Finish(true);
    Draws({0.0});
    BookRaceResult(game);
    EXPECT_EQ(view.log, QStringList({"ShowRecord", "ShowTrainingWeek"}));
    EXPECT_EQ(seen.races, " 12戦");
    EXPECT_EQ(seen.wins, " 3勝");

    // A closed window stays closed.
    view.log.clear();
    // With bytSEISEKIOPEN at 0, booking does not call ShowRecord.
    game.core.bytSEISEKIOPEN = 0;
    Finish(false);
    Draws({0.0});
    BookRaceResult(game);
    EXPECT_EQ(view.log, QStringList({"ShowTrainingWeek"}));
}

// A loaded save may hold more than a career gathers: a count stops where its
// field of the save ends, and the next week's save still continues.
TEST_F(BookkeepingTest, ACountStopsAtTheMostTheSaveHolds) {
    // At 254 the counts step to 255 and 25. At 255 and 25 they stay put rather than wrap.
    struct Case { int races, wins, ssWins, newRaces, newWins, newSsWins; } cases[] = {
        {254, 254, 24, 255, 255, 25},
        {255, 255, 25, 255, 255, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.races);
        game.mouse.bytRACES = std::uint8_t(c.races);
        game.mouse.bytWINS = std::uint8_t(c.wins);
        game.mouse.bytSSWINS = std::uint8_t(c.ssWins);
        game.mouse.bytRANK = kRankS;
        game.mouse.bytWEEK = 0;
        game.race.bytGRADE = kGradeSpecialSS;
        Finish(true);
        Draws({0.0});
        BookRaceResult(game);
        EXPECT_EQ(game.mouse.bytRACES, c.newRaces);
        EXPECT_EQ(game.mouse.bytWINS, c.newWins);
        EXPECT_EQ(game.mouse.bytSSWINS, c.newSsWins);
        // Reloading the save proves the stopped counts round-trip through the file unchanged.
        const MouseRecord booked = game.mouse;
        game.mouse = MouseRecord{};
        ASSERT_TRUE(LoadPromoFile(game));
        EXPECT_EQ(game.mouse.bytRACES, booked.bytRACES);
        EXPECT_EQ(game.mouse.bytWINS, booked.bytWINS);
        EXPECT_EQ(game.mouse.bytSSWINS, booked.bytSSWINS);
    }
}

// Year 1, month 11, week 3 is the last week. Booking moves to year 2 and still counts the SS win.
TEST_F(BookkeepingTest, TheRaceOfTheLastWeekEndsTheCareer) {
    game.mouse.bytYEAR = 1;
    game.mouse.bytMONTH = 11;
    game.mouse.bytWEEK = 3;
    game.mouse.bytRANK = kRankS;
    game.race.bytGRADE = kGradeSpecialSS;
    // The save is written first, so Saved being false afterwards shows that booking removed it.
    SavePromoFile(game);
    Finish(true);
    Draws({0.0});
    BookRaceResult(game);
    EXPECT_EQ(game.mouse.bytYEAR, 2);
    EXPECT_EQ(game.mouse.bytSSWINS, 1);
    EXPECT_FALSE(Saved());
    // The week window closes before the retirement window shows, and the mode stays training.
    EXPECT_EQ(view.log, QStringList({"CloseTrainingWeek", "ShowRetirement"}));
    EXPECT_EQ(game.core.bytMODE, kModeTraining);
}

}  // namespace
}  // namespace polka::testing
