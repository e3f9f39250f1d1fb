// The race step: corner turns, the order of a runner's work, the leader, the
// finish line, the two times, the placing and the hooks it calls.

#include "RaceFixture.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace polka::testing {
namespace {

// Logs every hook call; in replay mode it feeds frames from a table.
struct LogHooks : RaceHooks {
    void ClearView(Game&) override { log << "clear"; }
    void DrawGoalPost(Game&, int x, int y) override { log << QString("goal %1,%2").arg(x).arg(y); }
    void DrawFrame(Game&) override { log << "draw"; }
    void RecordFrame(Game&) override { log << "record"; }
    void EndRace(Game&) override { log << "end"; }
    // Returns the scripted marker: 0 lets the step read frames, and -1 ends the replay, as the
    // replay test uses them.
    int ReadReplayMarker(Game&) override {
        log << "marker";
        return marker;
    }
    // Writes the runner's position from the tables with a fixed heading, frame and act; returning
    // false at runner stopAt lets a test break the video partway through the field.
    bool ReadReplayFrame(Game& game, int c) override {
        log << QString("frame %1").arg(c);
        Runner& r = game.racing.field.runners[c];
        r.intRUNX = static_cast<std::int16_t>(frameX[c]);
        r.intRUNY = static_cast<std::int16_t>(frameY[c]);
        r.bytRUNDIR = kHeadRight;
        r.bytRUNFRAME = 0;
        r.bytRUNACT = kActNormal;
        return c != stopAt;
    }
    void EndReplay(Game&) override { log << "endreplay"; }

    QStringList log;
    int marker = 0;
    int frameX[kRunners] = {};
    int frameY[kRunners] = {};
    // -1 matches no runner, so reading never stops early.
    int stopAt = -1;
};

TEST(RaceStep, TurnsAtEachCornerOncePerStepAndNeverInTheHomeStraight) {
    struct Case {
        int section, x, y;
        int esection, eheading;
    } cases[] = {
        {kBottomRun, 921, 600, kRightSide, kHeadUp},   {kBottomRun, 920, 600, kBottomRun, kHeadRight},
        {kRightSide, 1000, 287, kTopSide, kHeadLeft},  {kRightSide, 1000, 288, kRightSide, kHeadUp},
        {kTopSide, 287, 200, kLeftSide, kHeadDown},    {kTopSide, 288, 200, kTopSide, kHeadLeft},
        {kLeftSide, 100, 521, kHomeStraight, kHeadRight}, {kLeftSide, 100, 520, kLeftSide, kHeadDown},
        // Would meet the next test too, but turns only once.
        {kBottomRun, 1000, 200, kRightSide, kHeadUp},
        {kHomeStraight, 1400, 600, kHomeStraight, kHeadRight},
    };
    // A runner turns once past its corner line: X above 920 on the bottom run, Y below 288 on the
    // right side, X below 288 on the top side and Y above 520 on the left side; each pair of cases
    // sits one pixel either side.
    for (const Case& c : cases) {
        static constexpr std::uint8_t kHeadingOf[] = {kHeadRight, kHeadUp, kHeadLeft, kHeadDown, kHeadRight};
        RaceHarness h;  // top speed 0: nobody moves and no draws are taken
        h.Place(0, c.x, c.y);
        h.R(0).bytRUNSECTION = static_cast<std::uint8_t>(c.section);
        h.R(0).bytRUNDIR = kHeadingOf[c.section];
        RunRaceStep(h.G());
        EXPECT_EQ(h.R(0).bytRUNSECTION, c.esection) << c.section << " " << c.x << "," << c.y;
        EXPECT_EQ(h.R(0).bytRUNDIR, c.eheading);
    }
}

TEST(RaceStep, CarryLosesItsFloorSoMinusHalfMovesOneLeftAndKeepsHalf) {
    RaceHarness h;
    h.Place(0, 600, 200);
    h.R(0).dblRUNCX = -0.5;
    h.R(0).dblRUNCY = 0.75;
    // Carry -0.5 floors to -1, so X moves one left and the carry keeps -0.5 - (-1) = 0.5; 0.75
    // floors to 0, so Y stays and the carry is kept.
    RunRaceStep(h.G());
    EXPECT_EQ(h.R(0).intRUNX, 599);
    EXPECT_EQ(h.R(0).dblRUNCX, 0.5);
    EXPECT_EQ(h.R(0).intRUNY, 200);
    EXPECT_EQ(h.R(0).dblRUNCY, 0.75);
}

TEST(RaceStep, TogglesTheWalkingFrameEveryStep) {
    RaceHarness h;
    // Every runner's frame flips between 0 and 1 on each step.
    h.R(2).bytRUNFRAME = 1;
    RunRaceStep(h.G());
    EXPECT_EQ(h.R(0).bytRUNFRAME, 1);
    EXPECT_EQ(h.R(2).bytRUNFRAME, 0);
    RunRaceStep(h.G());
    EXPECT_EQ(h.R(0).bytRUNFRAME, 0);
    EXPECT_EQ(h.R(2).bytRUNFRAME, 1);
}

TEST(RaceStep, LeaderChangesOnlyOnAStrictLead) {
    struct Case {
        const char* what;
        int section, x0, y0, x1, y1;
        int leaderBefore, leaderAfter;
    } cases[] = {
        {"level on the bottom run keeps runner 0", kBottomRun, 600, 600, 600, 650, 0, 0},
        {"level on the bottom run keeps runner 1", kBottomRun, 600, 600, 600, 650, 1, 1},
        {"further right on the bottom run", kBottomRun, 600, 600, 601, 650, 0, 1},
        {"higher on the right side", kRightSide, 1000, 500, 1050, 499, 0, 1},
        {"further left on the top side", kTopSide, 600, 200, 599, 150, 0, 1},
        {"lower on the left side", kLeftSide, 100, 400, 150, 401, 0, 1},
        {"further right in the home straight", kHomeStraight, 1300, 600, 1301, 700, 0, 1},
        {"behind in the home straight", kHomeStraight, 1300, 600, 1200, 700, 0, 0},
    };
    // Progress within a section is judged along its heading: further right on the bottom run and
    // the home straight, higher on the right side, further left on the top side and lower on the
    // left side; a tie keeps whoever led before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaceHarness h;
        h.Place(0, c.x0, c.y0);
        h.Place(1, c.x1, c.y1);
        for (int i : {0, 1}) h.R(i).bytRUNSECTION = static_cast<std::uint8_t>(c.section);
        for (int i = 2; i < kRunners; ++i) {  // behind everybody
            h.R(i).bytRUNSECTION = kBottomRun;
            // At Y 0 with X no more than 280 on the bottom run, these runners trail runners 0 and
            // 1 in every case.
            h.Place(i, 40 * i, 0);
        }
        h.F().bytLEADER = static_cast<std::uint8_t>(c.leaderBefore);
        RunRaceStep(h.G());
        EXPECT_EQ(h.F().bytLEADER, c.leaderAfter);
    }
}

TEST(RaceStep, LaterSectionLeadsWhateverThePosition) {
    RaceHarness h;
    for (int i = 0; i < kRunners; ++i) h.R(i).bytRUNSECTION = kBottomRun;
    h.Place(5, 400, 300);
    // A later section outranks any position in an earlier one.
    h.R(5).bytRUNSECTION = kLeftSide;
    h.R(5).bytRUNDIR = kHeadDown;
    h.F().bytLEADER = 0;
    RunRaceStep(h.G());
    EXPECT_EQ(h.F().bytLEADER, 5);
}

TEST(RaceStep, FinishLineIsCrossedAtExactlyItsX) {
    struct Case {
        int straight, x;
        bool crossed;
    } cases[] = {{0, 918, true}, {0, 917, false}, {1, 1188, true}, {1, 1187, false}, {1, 918, false}};
    // Straight 0 has its line at X 918 and straight 1 at 1188; reaching the line counts and one
    // pixel short does not.
    for (const Case& c : cases) {
        RaceHarness h;
        h.game->race.bytSTRAIGHT = static_cast<std::uint8_t>(c.straight);
        h.Place(0, c.x, 600);
        h.R(0).bytRUNSECTION = kHomeStraight;
        h.R(0).bytRUNDIR = kHeadRight;
        RunRaceStep(h.G());
        EXPECT_EQ(h.F().bytPLACED, c.crossed ? 1 : 0) << c.straight << " " << c.x;
        EXPECT_EQ(h.R(0).bytRUNGOAL, c.crossed ? kPlaced : kRunning);
    }
    // The same X outside the home straight is no finish.
    RaceHarness h;
    h.Place(0, 1000, 600);
    h.R(0).bytRUNSECTION = kRightSide;
    h.R(0).bytRUNDIR = kHeadUp;
    RunRaceStep(h.G());
    EXPECT_EQ(h.F().bytPLACED, 0);
}

TEST(PlaceFinishers, FurtherRightFirstThenLowerGate) {
    RaceHarness h;
    // Runners 1, 4, 6 cross together; runner 3 is already placed.
    h.F().bytPLACED = 1;
    h.F().bytORDER[0] = 3;
    h.R(3).bytRUNGOAL = kPlaced;
    h.R(3).intRUNX = 1500;
    struct {
        int i, x;
    } crossed[] = {{1, 930}, {4, 950}, {6, 930}};
    for (auto c : crossed) {
        h.R(c.i).bytRUNGOAL = kCrossed;
        h.R(c.i).intRUNX = static_cast<std::int16_t>(c.x);
        h.R(c.i).intRUNY = static_cast<std::int16_t>(800 - c.i);  // Y plays no part
    }
    // Finishers are placed after those already placed, further right first, with equal X going to
    // the lower gate: runner 4 at 950, then runners 1 and 6 at 930.
    PlaceFinishers(h.G());
    EXPECT_EQ(h.F().bytPLACED, 4);
    EXPECT_EQ(h.F().bytORDER[0], 3);
    EXPECT_EQ(h.F().bytORDER[1], 4);
    EXPECT_EQ(h.F().bytORDER[2], 1);
    EXPECT_EQ(h.F().bytORDER[3], 6);
    for (auto c : crossed) EXPECT_EQ(h.R(c.i).bytRUNGOAL, kPlaced);
}

TEST(RaceStep, TwoFinishersInOneStepArePlacedInThatStep) {
    RaceHarness h;
    // Runner 2 behind runner 5 by X but both reach the line this step.
    for (int i : {2, 5}) {
        h.R(i).bytRUNSECTION = kHomeStraight;
        h.R(i).bytRUNDIR = kHeadRight;
    }
    // At top speed 0 nobody moves, and both already stand past the line, so both are placed in
    // this step, runner 5 first for its greater X.
    h.Place(2, 925, 600);
    h.Place(5, 940, 700);
    RunRaceStep(h.G());
    EXPECT_EQ(h.F().bytPLACED, 2);
    EXPECT_EQ(h.F().bytORDER[0], 5);
    EXPECT_EQ(h.F().bytORDER[1], 2);
}

TEST(RaceStep, TimesCountUpToAndIncludingTheFirstFinishersStep) {
    RaceHarness h;
    // Runner 0 heads down the left side, turns into the home straight and
    // rolls on at a fixed carry of one pixel a step (top speed 0: no draws).
    h.Place(0, 100, 519);
    h.R(0).bytRUNSECTION = kLeftSide;
    h.R(0).bytRUNDIR = kHeadDown;
    for (int i = 1; i < kRunners; ++i) h.R(i).bytRUNSECTION = kBottomRun;
    h.F().bytLEADER = 0;
    int step = 0;
    auto stepOnce = [&](double cx, double cy) {
        h.R(0).dblRUNCX = cx;
        h.R(0).dblRUNCY = cy;
        RunRaceStep(h.G());
        ++step;
    };
    // The turn test comes before the move: this step ends at Y 521, but the runner stays on the
    // left side until the next step.
    stepOnce(0, 2);  // to Y 521, still on the left side
    EXPECT_EQ(h.F().intAGARI, 0);
    stepOnce(0, 0);  // turns into the home straight
    EXPECT_EQ(h.R(0).bytRUNSECTION, kHomeStraight);
    // The closing time starts counting on the step that turns into the home straight.
    EXPECT_EQ(h.F().intAGARI, 1);
    h.Place(0, 915, 600);
    while (h.F().bytPLACED == 0) stepOnce(1, 0);
    // From X 915, steps 3, 4 and 5 reach 916, 917 and 918, and the fifth step crosses.
    EXPECT_EQ(h.R(0).intRUNX, 918);
    EXPECT_EQ(step, 5);
    EXPECT_EQ(h.F().intTIME, 5);
    // intTIME counts all five steps and intAGARI only steps 2 to 5.
    EXPECT_EQ(h.F().intAGARI, 4);
    stepOnce(1, 0);
    stepOnce(1, 0);
    // Neither time moves once the first finisher is placed.
    EXPECT_EQ(h.F().intTIME, 5);
    EXPECT_EQ(h.F().intAGARI, 4);
}

TEST(RaceStep, LoafsCountNeedsARivalNearInEveryStep) {
    RaceHarness h;
    h.Place(0, 600, 200);
    h.R(0).bytRUNQUIRK = kQuirkLoafs;
    h.R(0).bytRUNQUIRKRATE = 20;
    // The loafs count rises by one on each step with a rival near and falls to zero on any step
    // without one.
    h.Place(1, 640, 200);  // near, behind: does not block
    for (int s = 0; s < 19; ++s) RunRaceStep(h.G());
    EXPECT_EQ(h.R(0).intRUNCOUNT, 19);
    h.Place(1, 700, 200);  // not near for one step
    RunRaceStep(h.G());
    EXPECT_EQ(h.R(0).intRUNCOUNT, 0);
    h.Place(1, 640, 200);
    for (int s = 0; s < 19; ++s) RunRaceStep(h.G());
    // No draw is taken before the count reaches 20.
    EXPECT_EQ(h.rnd.Taken(), 0u);
    // At 20 the quirk rolls against rate 20, which 0.0 passes, and a second draw sets the action's
    // length; 0.0 gives 10.
    h.Script({0.0, 0.0});  // roll, then length 10
    RunRaceStep(h.G());
    EXPECT_EQ(h.R(0).bytRUNACT, kActQuirk);
    EXPECT_EQ(h.R(0).intRUNCOUNT, 10);
    EXPECT_EQ(h.rnd.Left(), 0u);
}

TEST(RaceStep, QuirkActionBeganBeforeTheHomeStraightRunsToItsEnd) {
    RaceHarness h;
    h.Place(0, 600, 600);
    h.R(0).bytRUNSECTION = kHomeStraight;
    h.R(0).bytRUNDIR = kHeadRight;
    h.R(0).bytRUNQUIRK = kQuirkLoafs;
    h.R(0).bytRUNACT = kActQuirk;
    h.R(0).intRUNCOUNT = 3;
    h.R(0).dblRUNSPEED = 5;
    h.R(0).dblRUNVX = 5;  // at top speed: no draw
    // A quirk action begun before the home straight keeps running there until its count of 3 is
    // used up.
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(h.R(0).bytRUNACT, kActQuirk) << s;
        RunRaceStep(h.G());
    }
    EXPECT_EQ(h.R(0).bytRUNACT, kActNormal);
    EXPECT_EQ(h.R(0).intRUNX, 600 + 3 * 4);  // a fifth of top speed slower
}

TEST(RaceStep, SpurtLastsOneStep) {
    RaceHarness h;
    h.Place(0, 600, 200);
    h.R(0).bytRUNSTYLE = kNige;
    h.R(0).dblRUNSTAMINA = 10;
    // A near rival makes the Nige runner spurt; once the rival is gone the next step is normal
    // again, and stamina ends one lower, at 9.
    h.Place(1, 640, 200);
    RunRaceStep(h.G());
    EXPECT_EQ(h.R(0).bytRUNACT, kActSpurt);
    h.Place(1, 700, 200);
    RunRaceStep(h.G());
    EXPECT_EQ(h.R(0).bytRUNACT, kActNormal);
    EXPECT_EQ(h.R(0).dblRUNSTAMINA, 9);
}

TEST(RaceStep, CallsTheViewThenRecordingThenTheEndOnce) {
    RaceHarness h;
    LogHooks hooks;
    h.game->racing.hooks = &hooks;
    // Training mode with recording off: the step only clears and draws.
    h.game->core.bytMODE = kModeTraining;
    RunRaceStep(h.G());
    EXPECT_EQ(hooks.log, QStringList({"clear", "draw"}));

    hooks.log.clear();
    // Recording on adds record after draw, and with all eight placed in this one step, end comes
    // last.
    h.game->race.bytVTRREC = 1;
    for (int i = 0; i < kRunners; ++i) {
        h.R(i).bytRUNSECTION = kHomeStraight;
        h.R(i).bytRUNDIR = kHeadRight;
        // Each runner starts past the line on its own diagonal spot.
        h.Place(i, 1000 + 40 * i, 520 + 40 * i);
    }
    RunRaceStep(h.G());
    EXPECT_EQ(h.F().bytPLACED, 8);
    EXPECT_EQ(hooks.log, QStringList({"clear", "draw", "record", "end"}));

    hooks.log.clear();
    // In private mode with recording off there is no record call, only the end.
    h.game->core.bytMODE = kModePrivateRace;
    h.game->race.bytVTRREC = 0;
    RunRaceStep(h.G());  // a step after the end still ends
    EXPECT_EQ(hooks.log, QStringList({"clear", "draw", "end"}));
}

TEST(RaceStep, ReplayReadsFramesAndEndsOnlyAtTheMarker) {
    RaceHarness h;
    LogHooks hooks;
    h.game->racing.hooks = &hooks;
    h.game->core.bytMODE = kModeVideoReplay;
    for (int i = 0; i < kRunners; ++i) {
        h.R(i).bytRUNSECTION = kHomeStraight;
        // Frames are read for every runner before the drawing; at X 1000 + 10i all are past the
        // line, so all eight are placed, runner 7 first for its greater X, and it becomes the
        // leader.
        hooks.frameX[i] = 1000 + 10 * i;
        hooks.frameY[i] = 520 + 40 * i;
    }
    RunRaceStep(h.G());  // no draws: nothing is simulated
    QStringList expected = {"clear", "marker"};
    for (int i = 0; i < kRunners; ++i) expected << QString("frame %1").arg(i);
    expected << "draw";
    EXPECT_EQ(hooks.log, expected);
    EXPECT_EQ(h.F().bytPLACED, 8);
    EXPECT_EQ(h.F().bytORDER[0], 7);
    EXPECT_EQ(h.F().bytLEADER, 7);
    EXPECT_EQ(h.R(3).bytRUNFRAME, 0);  // drawn as read: the video holds the frame the race drew

    hooks.log.clear();
    // A marker of -1 ends the replay without reading any frame or drawing.
    hooks.marker = -1;
    RunRaceStep(h.G());
    EXPECT_EQ(hooks.log, QStringList({"clear", "marker", "endreplay"}));

    hooks.log.clear();
    hooks.marker = 0;
    hooks.stopAt = 2;  // the video broke while reading runner 2
    // A failed frame read stops the step: later runners are not read and nothing is drawn.
    RunRaceStep(h.G());
    EXPECT_EQ(hooks.log, QStringList({"clear", "marker", "frame 0", "frame 1", "frame 2"}));
}

}  // namespace
}  // namespace polka::testing
