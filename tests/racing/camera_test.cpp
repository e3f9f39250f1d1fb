// Camera phases, the two sound cues, the last-corner boost and the view origin.

#include "RaceFixture.h"

#include <gtest/gtest.h>

namespace polka::testing {
namespace {

// Counts goal-post draws and keeps the last screen coordinates, so a test can check how many draws
// each UpdateCamera call makes and where the post lands.
struct GoalHooks : RaceHooks {
    void DrawGoalPost(Game&, int x, int y) override {
        ++posts;
        lastX = x;
        lastY = y;
    }
    int posts = 0, lastX = 0, lastY = 0;
};

// One UpdateCamera call per case, each with leader 4 at (lx, ly). The pairs mark the thresholds:
// phase 0 moves on at X 401 (not 400), phase 1 at X 801, phase 2 at Y 367, phase 3 at X 687, phase
// 4 at X 287 with the race2 cue, phase 5 at Y 401 with the race3 cue, and phase 6 at X 521, where
// camX becomes lx minus 520. The last two rows show one call advances at most one phase. At
// 600,200 the leader would also pass phase 3's test (X 687 or less), yet phase 2 goes only to 3.
TEST(Camera, EachPhaseMovesOnOnlyByItsOwnTest) {
    struct Case {
        int phase, lx, ly;
        int next;
        const char* sound;  // empty: none
        int camX, camY;
    } cases[] = {
        {0, 400, 520, 0, "", 0, 440},     {0, 401, 520, 1, "", 320, 440},
        {1, 800, 520, 1, "", 320, 440},   {1, 801, 520, 2, "", 640, 440},
        {2, 1000, 368, 2, "", 640, 440},  {2, 1000, 367, 3, "", 640, 0},
        {3, 688, 200, 3, "", 640, 0},     {3, 687, 200, 4, "", 320, 0},
        {4, 288, 200, 4, "", 320, 0},     {4, 287, 200, 5, "loop race2.wav", 0, 0},
        {5, 200, 400, 5, "", 0, 0},       {5, 200, 401, 6, "loop race3.wav", 0, 440},
        {6, 520, 600, 6, "", 0, 440},     {6, 521, 600, 7, "", 1, 440},
        // A test of a later phase does not skip ahead.
        {0, 200, 100, 0, "", 0, 440},     {2, 600, 200, 3, "", 640, 0},
    };
    for (const Case& c : cases) {
        // A fresh harness per case keeps the sound log and camera from carrying over between
        // cases.
        RaceHarness h;
        h.F().bytLEADER = 4;
        h.Place(4, c.lx, c.ly);
        h.game->racing.camera.bytCAMERA = static_cast<std::uint8_t>(c.phase);
        UpdateCamera(h.G());
        SCOPED_TRACE(::testing::Message() << "phase " << c.phase << " leader " << c.lx << "," << c.ly);
        EXPECT_EQ(h.game->racing.camera.bytCAMERA, c.next);
        EXPECT_EQ(h.sound.log.join(","), QString::fromUtf8(c.sound));
        EXPECT_EQ(h.game->racing.camera.intCAMX, c.camX);
        EXPECT_EQ(h.game->racing.camera.intCAMY, c.camY);
    }
}

// In the home straight, camX is lx minus 520 (521 gives 1, 950 gives 430). It stops at 430 for
// straight 0 and at 640 for straight 1 (reached at lx 1160). Y stays at 440.
TEST(Camera, HomeStraightFollowsTheLeaderToTheEndStopAndDrawsTheGoalPost) {
    struct Case {
        int straight, lx, camX;
    } cases[] = {
        {0, 521, 1}, {0, 950, 430}, {0, 951, 430}, {0, 1400, 430},
        {1, 950, 430}, {1, 1160, 640}, {1, 1161, 640},
    };
    for (const Case& c : cases) {
        RaceHarness h;
        GoalHooks hooks;
        h.game->racing.hooks = &hooks;
        h.game->race.bytSTRAIGHT = static_cast<std::uint8_t>(c.straight);
        h.game->racing.camera.bytCAMERA = kCamHomeStraight;
        h.F().bytLEADER = 2;
        h.Place(2, c.lx, 600);
        UpdateCamera(h.G());
        EXPECT_EQ(h.game->racing.camera.intCAMX, c.camX) << c.straight << " " << c.lx;
        EXPECT_EQ(h.game->racing.camera.intCAMY, 440);
        EXPECT_EQ(hooks.posts, 1);
        // The post sits at course X 937, or 1207 for straight 1, shifted to screen by camX. For
        // example, straight 1 with camX 640 draws at X 567.
        EXPECT_EQ(hooks.lastX, 937 + 270 * c.straight - c.camX);
        EXPECT_EQ(hooks.lastY, 6);
    }
}

TEST(Camera, NoGoalPostBeforeTheHomeStraight) {
    RaceHarness h;
    GoalHooks hooks;
    h.game->racing.hooks = &hooks;
    // One harness runs through every phase before kCamHomeStraight, so a draw in any of them fails
    // the count.
    for (int phase = 0; phase < kCamHomeStraight; ++phase) {
        h.game->racing.camera.bytCAMERA = static_cast<std::uint8_t>(phase);
        UpdateCamera(h.G());
    }
    EXPECT_EQ(hooks.posts, 0);
}

TEST(Camera, LastCornerBoostByHeightAndDistanceFromTheCorner) {
    struct Case {
        int x, y;
        double stamina;
        double speedGain, baseGain;
    } cases[] = {
        {100, 300, 5, 101 / 40.0, 101 / 50.0},                           // 2.525 and 2.02
        {600, 200, 5, 201 / 40.0 + 280 / 40.0, 201 / 50.0 + 280 / 50.0},  // still on the top side
        {320, 200, 5, 201 / 40.0, 201 / 50.0},                           // X 320: no corner term
        {100, 399, 0.5, 2 / 40.0, 2 / 50.0},
        {100, 400, 5, 0, 0},                                             // Y 400 or more: nothing
        {600, 200, 0, 0, 0},                                             // no stamina: nothing
        {600, 200, -1, 0, 0},
    };
    RaceHarness h;
    h.F().bytLEADER = 7;
    // Leader 7 at Y 401 meets the top-left phase's test (as in the phase-5 row above), so one call
    // moves the camera into the last corner.
    h.Place(7, 150, 401);
    h.R(7).dblRUNSTAMINA = 10;
    h.R(7).dblRUNSPEED = 15;
    h.R(7).dblRUNBASE = 14;
    for (int i = 0; i < 7; ++i) {
        h.Place(i, cases[i].x, cases[i].y);
        h.R(i).dblRUNSTAMINA = cases[i].stamina;
        h.R(i).dblRUNSPEED = 15;
        h.R(i).dblRUNBASE = 14;
    }
    h.game->racing.camera.bytCAMERA = kCamTopLeft;
    UpdateCamera(h.G());
    // This is an ASSERT because the boost checks mean nothing if the phase did not change.
    ASSERT_EQ(h.game->racing.camera.bytCAMERA, kCamLastCorner);
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(h.R(i).dblRUNSPEED - 15, cases[i].speedGain, 1e-12) << i;
        EXPECT_NEAR(h.R(i).dblRUNBASE - 14, cases[i].baseGain, 1e-12) << i;
    }
    EXPECT_EQ(h.R(7).dblRUNSPEED, 15);  // the leader gets nothing
    EXPECT_EQ(h.R(7).dblRUNBASE, 14);

    // Once only: later calls in the last-corner phase change no speed.
    const double before = h.R(0).dblRUNSPEED;
    // With the leader moved, the camera stays in the last corner. This second call must add no
    // speed and play no further cue.
    h.Place(7, 150, 500);
    UpdateCamera(h.G());
    EXPECT_EQ(h.R(0).dblRUNSPEED, before);
    EXPECT_EQ(h.sound.log.join(","), QStringLiteral("loop race3.wav"));
}

// Each distance (0 to 2) starts in its own phase. The race then runs until all runners are placed
// or 2000 steps pass. Each step may keep the phase or move it up by one. The top-left to
// last-corner switch (the boost) must occur, the race must end in the home straight, no runner may
// be placed earlier, and each cue must play once, in order.
TEST(Camera, EveryRacePassesAllPhasesInOrderWithBothCuesOnce) {
    for (int distance = 0; distance < 3; ++distance) {
        StreamRace race(99 + distance, FillFieldA, distance, 1);
        const int startPhase = race.game->racing.camera.bytCAMERA;
        const int kStartPhase[] = {kCamTopRight, kCamBottomRight, kCamBottomLeft};
        EXPECT_EQ(startPhase, kStartPhase[distance]);
        int phase = startPhase;
        int boostStep = -1, step = 0;
        bool placedBeforeStraight = false;
        while (race.game->racing.field.bytPLACED < kRunners && step < 2000) {
            RunRaceStep(*race.game);
            ++step;
            const int now = race.game->racing.camera.bytCAMERA;
            // The ASSERT stops at the first skipped or backward phase.
            ASSERT_TRUE(now == phase || now == phase + 1) << step;
            if (now == kCamLastCorner && phase == kCamTopLeft) boostStep = step;
            // A runner is counted as placed once bytPLACED is above 0, and this must not happen
            // outside the home straight.
            if (race.game->racing.field.bytPLACED > 0 && now != kCamHomeStraight) placedBeforeStraight = true;
            phase = now;
        }
        EXPECT_EQ(phase, kCamHomeStraight);
        EXPECT_GT(boostStep, 0);
        EXPECT_FALSE(placedBeforeStraight);
        EXPECT_EQ(race.sound.log, QStringList({"loop race2.wav", "loop race3.wav"})) << distance;
    }
}

}  // namespace
}  // namespace polka::testing
