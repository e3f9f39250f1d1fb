/*
 * Tests the weekly training loop. It checks which race each week offers by rank and week number,
 * the condition comments and frame interval, and the texts of the week window. It also checks how
 * each command moves condition, trend and abilities, and how the calendar advances, saves every
 * week and ends after 72 weeks. Week numbers are year × 48 + month × 4 + week, running from 24 to
 * 95. Tests that check a save read it back in another harness that shares only the folder.
 */
#include "CareerFixture.h"

#include "career/Training.h"
#include "core/Game.h"
#include "core/SaveFiles.h"
#include "core/testing/Files.h"

#include <QFileInfo>

namespace polka::testing {
namespace {

class TrainingTest : public CareerTest {
protected:
    // The mouse starts at week number 24, the first week of the career, with condition 50 and the
    // default D rank. The speed and stamina set here are the bases the training expectations add
    // to.
    TrainingTest() {
        game.core.bytMODE = kModeTraining;
        game.mouse.strNAME = "チュウ太";
        game.mouse.strKETO = game.sires.strSIRELINE[0] + "001002003004005006007";
        game.mouse.dblSPEED = 8.5;
        game.mouse.dblACCEL = 1.2;
        game.mouse.dblGUTS = 2.5;
        game.mouse.dblSTAMINA = 30.5;
        game.mouse.dblDEX = 1.5;
        SetDate(0, 6, 0);
        game.mouse.intCONDITION = 50;
    }
    // Month and week count from 0, so (0, 6, 0) is shown as 7月1週.
    void SetDate(int year, int month, int week) {
        game.mouse.bytYEAR = std::uint8_t(year);
        game.mouse.bytMONTH = std::uint8_t(month);
        game.mouse.bytWEEK = std::uint8_t(week);
    }
    bool Saved() const { return QFileInfo::exists(h.Path(kPromoFile)); }
};

TEST_F(TrainingTest, RankRacesRotateByWeekNumber) {
    struct Case {
        int rank, year, month, week;
        const char* name;
        int distance, straight;
    } cases[] = {
        {kRankD, 1, 5, 2, "Dランク戦", kDistShort, kStraightShort},
        {kRankC, 0, 6, 1, "Cランク戦", kDistMiddle, kStraightShort},  // W = 25
        {kRankC, 0, 6, 2, "Cランク戦", kDistShort, kStraightShort},   // W = 26
        {kRankB, 0, 6, 3, "Bランク戦", kDistMiddle, kStraightShort},  // W = 27, mod 2
        {kRankB, 1, 0, 0, "Bランク戦", kDistShort, kStraightShort},   // W = 48, mod 3
        {kRankB, 1, 0, 2, "Bランク戦", kDistLong, kStraightShort},    // W = 50
        {kRankA, 0, 6, 2, "Aランク戦", kDistLong, kStraightShort},    // W = 26: straight short in 一歳
        {kRankA, 1, 1, 1, "Aランク戦", kDistLong, kStraightLong},     // W = 53
        {kRankA, 1, 1, 2, "Aランク戦", kDistShort, kStraightShort},   // W = 54
    };
    for (const Case& c : cases) {
        game.mouse.bytRANK = std::uint8_t(c.rank);
        SetDate(c.year, c.month, c.week);
        // Grade is set to the final first, so the test sees SetRaceOfWeek put each rank race back
        // to the rank race grade.
        game.race.bytGRADE = kGradeFinal;
        SetRaceOfWeek(game);
        SCOPED_TRACE(WeekNumber(game.mouse));
        EXPECT_EQ(game.race.strRACENAME, QString::fromUtf8(c.name));
        EXPECT_EQ(game.race.bytGRADE, kGradeRankRace);
        EXPECT_EQ(game.race.bytDISTANCE, c.distance);
        EXPECT_EQ(game.race.bytSTRAIGHT, c.straight);
        EXPECT_TRUE(HasRaceThisWeek(game));
    }
    SetDate(1, 11, 3);
    // Year 1, month 11, week 3 is the last week of the career: 48 + 44 + 3 = 95.
    EXPECT_EQ(WeekNumber(game.mouse), 95);
    SetDate(0, 6, 0);
    EXPECT_EQ(WeekNumber(game.mouse), 24);
}

TEST_F(TrainingTest, RankSRunsOnlyTheSpecialRaces) {
    game.mouse.bytRANK = kRankS;
    struct Case {
        int year, month, week, ssWins;
        const char* name;
        int grade, distance, straight;
    } cases[] = {
        {0, 10, 3, 0, "一歳選抜戦", kGradeSpecialS, kDistMiddle, kStraightShort},
        {0, 11, 3, 0, "フレッシュＣＳ", kGradeSpecialSS, kDistShort, kStraightLong},
        {1, 1, 2, 0, "エンドレスカップ", kGradeSpecialS, kDistLong, kStraightShort},
        {1, 3, 1, 0, "ストリーム杯", kGradeSpecialS, kDistShort, kStraightShort},
        {1, 5, 0, 0, "ダービー", kGradeSpecialSS, kDistMiddle, kStraightLong},
        {1, 11, 2, 2, "スタミナカップ", kGradeSpecialS, kDistLong, kStraightShort},
        {1, 11, 2, 3, "Ｑｏｒ記念", kGradeFinal, kDistMiddle, kStraightLong},
        {1, 11, 3, 0, "大晦日賞", kGradeSpecialSS, kDistMiddle, kStraightLong},
    };
    for (const Case& c : cases) {
        SetDate(c.year, c.month, c.week);
        // The SS-win count alone decides whether year 1, month 11, week 2 runs the S race or the
        // final.
        game.mouse.bytSSWINS = std::uint8_t(c.ssWins);
        SetRaceOfWeek(game);
        EXPECT_EQ(game.race.strRACENAME, QString::fromUtf8(c.name));
        EXPECT_EQ(game.race.bytGRADE, c.grade) << c.name;
        EXPECT_EQ(game.race.bytDISTANCE, c.distance) << c.name;
        EXPECT_EQ(game.race.bytSTRAIGHT, c.straight) << c.name;
    }

    // Between them: no race, and distance and straight stay as they were.
    SetDate(1, 11, 1);
    game.race.bytDISTANCE = kDistLong;
    game.race.bytSTRAIGHT = kStraightLong;
    SetRaceOfWeek(game);
    EXPECT_FALSE(HasRaceThisWeek(game));
    EXPECT_EQ(game.race.bytGRADE, kGradeRankRace);
    EXPECT_EQ(game.race.bytDISTANCE, kDistLong);
    EXPECT_EQ(game.race.bytSTRAIGHT, kStraightLong);

    // Nineteen race weeks in the whole career.
    int raceWeeks = 0;
    for (int w = 24; w <= 95; ++w) {
        // w / 48, (w % 48) / 4 and w % 4 turn each week number back into year, month and week, the
        // reverse of WeekNumber.
        SetDate(w / 48, (w % 48) / 4, w % 4);
        SetRaceOfWeek(game);
        // A bool adds as 0 or 1.
        raceWeeks += HasRaceThisWeek(game);
    }
    EXPECT_EQ(raceWeeks, 19);
}

TEST_F(TrainingTest, ConditionCommentsByTrend) {
    struct Case {
        int condition;
        const char* rising;
        const char* falling;
    } cases[] = {
        {100, "絶好調ちゅう！", "絶好調ちゅう！"},
        {80, "絶好調ちゅう！", "絶好調ちゅう！"},
        {79, "好調ちゅう！", "まだまだいけるちゅう！"},
        {60, "好調ちゅう！", "まだまだいけるちゅう！"},
        {59, "頑張るちゅう！", "疲れてきたちゅう・・・"},
        {40, "頑張るちゅう！", "疲れてきたちゅう・・・"},
        {39, "いい感じになってきてるちゅう！", "だるいちゅう・・・"},
        {20, "いい感じになってきてるちゅう！", "だるいちゅう・・・"},
        {19, "体調は良くなってきたちゅう！", "風邪ひいたちゅう・・・"},
        {0, "体調は良くなってきたちゅう！", "風邪ひいたちゅう・・・"},
    };
    for (const Case& c : cases) {
        // The bands are 80 and up, 60 to 79, 40 to 59, 20 to 39 and below 20; only the top band
        // says the same thing for both trends.
        EXPECT_EQ(ConditionComment(c.condition, kTrendRising), QString::fromUtf8(c.rising)) << c.condition;
        EXPECT_EQ(ConditionComment(c.condition, kTrendFalling), QString::fromUtf8(c.falling)) << c.condition;
    }
}

TEST_F(TrainingTest, FrameIntervalFollowsTheCondition) {
    // The interval is 303 − 3 × condition, so 50 gives 153 and 100 gives 3; a result below 1, such
    // as 0 for 101, is raised to 1.
    EXPECT_EQ(TrainingFrameInterval(0), 303);
    EXPECT_EQ(TrainingFrameInterval(50), 153);
    EXPECT_EQ(TrainingFrameInterval(100), 3);
    EXPECT_EQ(TrainingFrameInterval(101), 1);  // only from an edited save
    EXPECT_EQ(TrainingFrameInterval(300), 1);
}

TEST_F(TrainingTest, WeekViewTexts) {
    // At week number 24 with D rank, month 6 and week 0 show as 7月1週 with a blank before the
    // one-digit month. Condition 50 on a rising trend gives 頑張るちゅう！.
    ShowTrainingWeek(game);
    TrainingWeek week = TrainingWeekView(game);
    EXPECT_EQ(week.name, "チュウ太");
    EXPECT_EQ(week.year, "一歳");
    EXPECT_EQ(week.rank, "Dランク");
    EXPECT_EQ(week.day, "今週は 7月1週");
    EXPECT_EQ(week.comment, "頑張るちゅう！");
    EXPECT_EQ(week.race, "Dランク戦　短距離／短直線戦");
    EXPECT_TRUE(week.raceEnabled);
    EXPECT_EQ(week.raceText, kBlack);
    EXPECT_EQ(week.raceBack, kWhite);
    EXPECT_EQ(week.frameInterval, 153);
    EXPECT_EQ(view.log, QStringList({"ShowTrainingWeek"}));

    game.mouse.bytRANK = kRankS;
    SetDate(1, 9, 3);  // 二歳10月4週: ロゼル賞, an SS race
    ShowTrainingWeek(game);
    week = TrainingWeekView(game);
    EXPECT_EQ(week.year, "二歳");
    EXPECT_EQ(week.rank, "Sランク");
    EXPECT_EQ(week.day, "今週は10月4週");
    EXPECT_EQ(week.race, "ロゼル賞　長距離／長直線戦");
    // An SS race is shown yellow on black, while the rank race above is black on white.
    EXPECT_EQ(week.raceText, kYellow);
    EXPECT_EQ(week.raceBack, kBlack);

    SetDate(1, 9, 2);
    ShowTrainingWeek(game);
    week = TrainingWeekView(game);
    // Year 1, month 9, week 2 has no S race, so the race button is disabled and the no-race text
    // is black.
    EXPECT_EQ(week.race, "今週出走できるレースはありません");
    EXPECT_FALSE(week.raceEnabled);
    EXPECT_EQ(week.raceText, kBlack);
}

TEST_F(TrainingTest, TrainingsMoveTheConditionAndClamp) {
    struct Case {
        const char* what;
        int command, condition, trend;
        double draw;
        int newCondition, newTrend;
        double speed, stamina;
    } cases[] = {
        {"hard to the top", kTrainHard, 95, kTrendRising, 0.95, 100, kTrendFalling, 8.5, 30.7},
        {"normal to the bottom", kTrainNormal, 3, kTrendFalling, 0.45, 0, kTrendRising, 8.5, 30.6},
        {"light, largest step", kTrainLight, 50, kTrendRising, 0.99, 55, kTrendRising, 8.5, 30.5},
        {"light, smallest step falling", kTrainLight, 50, kTrendFalling, 0.0, 49, kTrendFalling, 8.5, 30.5},
        {"slope", kTrainSlope, 40, kTrendFalling, 0.5, 34, kTrendFalling, 8.52, 30.5},
        {"exactly 100", kTrainNormal, 90, kTrendRising, 0.95, 100, kTrendFalling, 8.5, 30.6},
        {"exactly 0", kTrainLight, 5, kTrendFalling, 0.99, 0, kTrendRising, 8.5, 30.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness local;
        Game& g = *local.game;
        g.mouse = game.mouse;
        g.mouse.intCONDITION = std::int16_t(c.condition);
        g.mouse.bytTREND = std::uint8_t(c.trend);
        // Each case uses its own harness and one draw. Hard training adds 0.2 stamina, normal adds
        // 0.1, light adds none and slope adds 0.02 speed. Condition moves by a drawn step, clamped
        // to 0 to 100; reaching 100 turns the trend to falling and reaching 0 turns it to rising,
        // even when hit exactly.
        local.rnd.Push(c.draw);
        DoTrainingCommand(g, c.command);
        EXPECT_EQ(local.rnd.Left(), 0u);
        EXPECT_EQ(g.mouse.intCONDITION, c.newCondition);
        EXPECT_EQ(g.mouse.bytTREND, c.newTrend);
        EXPECT_DOUBLE_EQ(g.mouse.dblSPEED, c.speed);
        EXPECT_DOUBLE_EQ(g.mouse.dblSTAMINA, c.stamina);
        // Every training command ends the week, moving it to week 1, and saves it.
        EXPECT_EQ(g.mouse.bytWEEK, 1);
        EXPECT_TRUE(QFileInfo::exists(local.Path(kPromoFile)));
    }
}

TEST_F(TrainingTest, RestSetsFiftyRisingWithoutADraw) {
    game.mouse.intCONDITION = 97;
    game.mouse.bytTREND = kTrendFalling;
    // Rest sets condition and trend regardless of their current values and takes no draw.
    DoTrainingCommand(game, kRest);
    EXPECT_EQ(game.mouse.intCONDITION, 50);
    EXPECT_EQ(game.mouse.bytTREND, kTrendRising);
    EXPECT_EQ(TrainingWeekView(game).comment, "頑張るちゅう！");
    EXPECT_EQ(h.rnd.Taken(), 0u);
}

TEST_F(TrainingTest, RaceButtonWorksOnlyInAWeekWithARace) {
    game.mouse.bytRANK = kRankS;
    SetDate(0, 6, 0);
    ShowTrainingWeek(game);
    // At week number 24 rank S has no race, so this command changes nothing.
    DoTrainingCommand(game, kRace);
    game.mouse.bytRANK = kRankD;
    ShowTrainingWeek(game);
    DoTrainingCommand(game, kRace);
    // Command 6 adds nothing to the log, leaves the week as it is and writes no save.
    DoTrainingCommand(game, 6);
    EXPECT_EQ(view.log, QStringList({"ShowTrainingWeek", "ShowTrainingWeek", "EnterRace"}));
    EXPECT_EQ(game.mouse.bytWEEK, 0);  // the race moves the calendar only after it is run
    EXPECT_FALSE(Saved());
}

TEST_F(TrainingTest, WeeksRollIntoMonthsAndYearsAndEachIsSaved) {
    SetDate(0, 11, 3);  // 一歳12月4週
    // Week 3 of month 11 rolls over to week 0 of month 0 of the next year.
    AdvanceWeek(game);
    EXPECT_EQ(game.mouse.bytYEAR, 1);
    EXPECT_EQ(game.mouse.bytMONTH, 0);
    EXPECT_EQ(game.mouse.bytWEEK, 0);
    EXPECT_EQ(TrainingWeekView(game).year, "二歳");
    EXPECT_EQ(view.log, QStringList({"ShowTrainingWeek"}));

    // The save holds the week about to be shown.
    GameHarness other;
    other.game->core.strPATH = game.core.strPATH;
    // Continuing in a fresh harness reads back the week about to be shown, with the name intact.
    ContinueTraining(*other.game);
    EXPECT_EQ(other.game->mouse.bytYEAR, 1);
    EXPECT_EQ(other.game->mouse.bytMONTH, 0);
    EXPECT_EQ(other.game->mouse.bytWEEK, 0);
    EXPECT_EQ(other.game->mouse.strNAME, "チュウ太");
}

TEST_F(TrainingTest, AWeekThatCannotBeSavedIsToldOnceAndTheCareerGoesOn) {
    SavePromoFile(game);
    const QByteArray saved = ReadBytes(h.Path(kPromoFile));
    {
        // The folder is read-only only inside this block.
        ReadOnlyFolder readOnly(h.Path(""));
        DoTrainingCommand(game, kRest);
    }
    EXPECT_EQ(h.messages.texts, QStringList({QStringLiteral("今週のデータを保存できませんでした")}));
    EXPECT_EQ(view.log, QStringList({"ShowTrainingWeek"}));
    EXPECT_EQ(game.mouse.bytWEEK, 1);
    EXPECT_EQ(ReadBytes(h.Path(kPromoFile)), saved);  // the last week that was saved

    // The next week that can be saved is saved, without a word.
    DoTrainingCommand(game, kRest);
    EXPECT_EQ(h.messages.texts.size(), 1);
    GameHarness other;
    other.game->core.strPATH = game.core.strPATH;
    ContinueTraining(*other.game);
    EXPECT_EQ(other.game->mouse.bytWEEK, 2);
}

TEST_F(TrainingTest, TheCareerEndsAfterSeventyTwoWeeks) {
    SavePromoFile(game);
    // The first week counts as already shown, and each rest adds one until year 2, so weeks 24 to
    // 95 make 72.
    int weeks = 1;
    while (game.mouse.bytYEAR < 2 && weeks < 100) {
        DoTrainingCommand(game, kRest);
        if (game.mouse.bytYEAR < 2) ++weeks;
    }
    EXPECT_EQ(weeks, 72);
    // The last advance shows the retirement instead of another week, so 71 week windows appear.
    EXPECT_EQ(view.log.count("ShowTrainingWeek"), 71);
    EXPECT_EQ(game.mouse.bytYEAR, 2);
    EXPECT_FALSE(Saved());  // deleted, and nothing saved after it
    // The retirement window ends the mode, not the calendar.
    EXPECT_EQ(game.core.bytMODE, kModeTraining);
}

TEST_F(TrainingTest, ContinuingWithoutASaveStaysIdle) {
    game.core.bytMODE = kModeIdle;
    // Without a save, the message says so, the mode stays idle and no window opens.
    ContinueTraining(game);
    EXPECT_EQ(game.core.bytMODE, kModeIdle);
    EXPECT_EQ(h.messages.texts, QStringList({kMsgNoPromo}));
    EXPECT_TRUE(view.log.isEmpty());
}

TEST_F(TrainingTest, ContinuingResumesTheSavedWeekWithTheDataMenu) {
    game.mouse.bytRANK = kRankC;
    SetDate(0, 6, 1);
    SavePromoFile(game);

    GameHarness other;
    Game& g = *other.game;
    // The fresh game needs its own sire tables and view before it can continue.
    FillSireTables(g.sires);
    RecordingView otherView;
    g.career.view = &otherView;
    g.core.strPATH = game.core.strPATH;
    ContinueTraining(g);

    EXPECT_EQ(g.core.bytMODE, kModeTraining);
    EXPECT_TRUE(g.menu.mnuDATA);
    EXPECT_TRUE(g.menu.mnuRESET);
    EXPECT_FALSE(g.menu.mnuNEW);
    EXPECT_EQ(g.mouse.strNAME, "チュウ太");
    // The race comes from the saved C rank and date, and no message is shown when loading
    // succeeds.
    EXPECT_EQ(g.race.strRACENAME, "Cランク戦");
    EXPECT_EQ(g.race.bytDISTANCE, kDistMiddle);  // W = 25
    EXPECT_EQ(otherView.log, QStringList({"ShowTrainingWeek"}));
    EXPECT_TRUE(other.messages.texts.isEmpty());
}

}  // namespace
}  // namespace polka::testing
