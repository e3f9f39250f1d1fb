// Velocity, blocking, the proximity window and pixel-by-pixel movement.

#include "RaceFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace polka::testing {
namespace {

// Top speed 10, accel 2, dex 1.5. Each case pushes exactly the draws the update should take, and
// Left() == 0 then shows none were left over. Traces: left from rest is −(2 + 0.5). From −9.5 that
// gives −12, clamped to −10. Damping vy −3 adds 1.5 + 0.25 to give −1.25, but from −1 it stops at
// 0 rather than crossing. Going up, X is drawn first: 4 − 1.5 − 0.5 = 2, then vy = −(2 + 0.25). A
// value of 12 heading right takes a draw of 0 and drops to 10.
TEST(UpdateVelocity, GrowsAlongHeadingDampsTheOldOneAndDrawsOnlyForLinesThatRun) {
    // S top speed, A accel, C dex.
    struct Case {
        const char* what;
        int heading;
        double vx, vy;
        std::vector<double> draws;
        double ex, ey;
    } cases[] = {
        {"left from rest", kHeadLeft, 0, 0, {0.5}, -2.5, 0},
        {"left capped at -S", kHeadLeft, -9.5, 0, {0.5}, -10, 0},
        {"left damps upward remainder", kHeadLeft, -10, -3, {0.25}, -10, -3 + 1.5 + 0.25},
        {"left stops damping at 0", kHeadLeft, -10, -1, {0.25}, -10, 0},
        {"left leaves downward vy alone", kHeadLeft, -10, 2, {}, -10, 2},
        {"up: X line draws before Y line", kHeadUp, 4, 0, {0.5, 0.25}, 4 - 1.5 - 0.5, -2 - 0.25},
        {"up keeps a vy beyond the fallen top speed", kHeadUp, 0, -12, {}, 0, -12},
        {"down damps leftward remainder", kHeadDown, -4, 0, {0.5, 0.25}, -4 + 1.5 + 0.5, 2.25},
        {"down keeps a vy beyond the fallen top speed", kHeadDown, 0, 12, {}, 0, 12},
        {"right from rest", kHeadRight, 0, 0, {0.5}, 2.5, 0},
        {"right at top speed draws nothing", kHeadRight, 10, 0, {}, 10, 0},
        {"right above top speed drops to it", kHeadRight, 12, 0, {0.0}, 10, 0},
        {"right damps downward remainder", kHeadRight, 10, 1, {0.25}, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaceHarness h;
        Runner& r = h.R(0);
        r.bytRUNDIR = static_cast<std::uint8_t>(c.heading);
        r.dblRUNSPEED = 10;
        r.dblRUNACCEL = 2;
        r.dblRUNDEX = 1.5;
        r.dblRUNVX = c.vx;
        r.dblRUNVY = c.vy;
        // The draws are queued in the order the update takes them.
        for (double d : c.draws) h.rnd.Push(d);
        UpdateVelocity(h.G(), 0);
        EXPECT_EQ(h.rnd.Left(), 0u);
        EXPECT_DOUBLE_EQ(r.dblRUNVX, c.ex);
        EXPECT_DOUBLE_EQ(r.dblRUNVY, c.ey);
    }
}

// Rival 6 sits at an offset from runner 2 at 600,600. It blocks only when it is 1 to 32 pixels
// ahead along the heading and under 32 across. So 32 ahead blocks and 33 does not, 31 across
// blocks and 32 does not, and zero or negative offsets ahead never block.
TEST(IsBlocked, RivalBlocksOnlyWithinOneBoxAheadAndLessThanOneBoxAcross) {
    struct Case {
        int d, dx, dy;  // rival's offset from the runner
        int blocked;
    } cases[] = {
        {kHeadRight, 32, 0, 1},  {kHeadRight, 33, 0, 0},  {kHeadRight, 1, 31, 1},  {kHeadRight, 1, 32, 0},
        {kHeadRight, 0, 0, 0},   {kHeadRight, 1, -31, 1}, {kHeadRight, -1, 0, 0},
        {kHeadLeft, -32, 0, 1},  {kHeadLeft, -33, 0, 0},  {kHeadLeft, -1, -31, 1}, {kHeadLeft, -1, 32, 0},
        {kHeadLeft, 0, 5, 0},
        {kHeadUp, 0, -32, 1},    {kHeadUp, 0, -33, 0},    {kHeadUp, 31, -1, 1},    {kHeadUp, -32, -1, 0},
        {kHeadDown, 0, 32, 1},   {kHeadDown, 0, 33, 0},   {kHeadDown, -31, 1, 1},  {kHeadDown, 32, 1, 0},
        {kHeadDown, 0, 0, 0},
    };
    for (const Case& c : cases) {
        RaceHarness h;
        h.Place(2, 600, 600);
        h.Place(6, 600 + c.dx, 600 + c.dy);
        EXPECT_EQ(IsBlocked(h.G(), 2, c.d), c.blocked) << c.d << " " << c.dx << "," << c.dy;
    }
}

// The box meets walls at X 0, Y 0, Y 808 and X 1208. In the home straight the right limit moves to
// 1501, so 1208 and 1500 are free there.
TEST(IsBlocked, WallsHoldTheBoxOnTheCourse) {
    struct Case {
        int x, y, section, d, blocked;
    } cases[] = {
        {0, 600, kLeftSide, kHeadLeft, 1},       {1, 600, kLeftSide, kHeadLeft, 0},
        {1150, 0, kTopSide, kHeadUp, 1},         {1150, 1, kTopSide, kHeadUp, 0},
        {600, 808, kLeftSide, kHeadDown, 1},     {600, 807, kLeftSide, kHeadDown, 0},
        {1208, 600, kBottomRun, kHeadRight, 1},  {1207, 600, kBottomRun, kHeadRight, 0},
        {1208, 600, kHomeStraight, kHeadRight, 0}, {1500, 600, kHomeStraight, kHeadRight, 0},
        {1501, 600, kHomeStraight, kHeadRight, 1},
    };
    for (const Case& c : cases) {
        RaceHarness h;
        h.Place(0, c.x, c.y);
        h.R(0).bytRUNSECTION = static_cast<std::uint8_t>(c.section);
        EXPECT_EQ(IsBlocked(h.G(), 0, c.d), c.blocked) << c.x << "," << c.y << " d" << c.d;
    }
}

// In the home straight, a rival counts from 32 behind to 100 ahead and within 99 vertically.
// Elsewhere it must be within 47 on both axes. A rival at the same point counts.
TEST(IsRivalNear, HomeStraightLooksAheadElsewhereASquareOf47) {
    struct Case {
        bool straight;
        int dx, dy, near;
    } cases[] = {
        {true, 100, 99, 1},  {true, 101, 0, 0}, {true, 100, -99, 1}, {true, 50, 100, 0},
        {true, -32, 0, 1},   {true, -33, 0, 0}, {true, 0, 0, 1},
        {false, 47, 47, 1},  {false, -47, -47, 1}, {false, 48, 0, 0}, {false, 0, 48, 0},
        {false, -48, 10, 0}, {false, 100, 0, 0},
    };
    for (const Case& c : cases) {
        RaceHarness h;
        h.Place(3, 600, 600);
        h.R(3).bytRUNSECTION = c.straight ? kHomeStraight : kBottomRun;
        h.Place(5, 600 + c.dx, 600 + c.dy);
        EXPECT_EQ(IsRivalNear(h.G(), 3), c.near) << c.straight << " " << c.dx << "," << c.dy;
    }
    // In a fresh harness every other runner is parked 100 pixels from runner 3, outside both
    // windows.
    RaceHarness alone;
    EXPECT_EQ(IsRivalNear(alone.G(), 3), 0);
}

// One runner moved by MoveRunner with a rival set in its way.
struct MoveCase {
    const char* what;
    int section, side;
    int x, y;
    double cx, cy;
    int rivalDx, rivalDy;  // rival's offset; (0, 0) means no rival in play
    int ex, ey, eside;
};

// Each pixel try moves the runner if it is free; if blocked, it steps sideways one pixel. For
// example, −0.5 floors to one pixel left, and −2.2 to three pixels up. On the home straight, the
// inner side at Y 521 steps up to 520 and stays inner, while at Y 520 it steps down and turns
// outer. Tries left over at a wall become steps aside. For example, 1205 with 6 tries reaches 1208
// and then steps 3 pixels down.
TEST(MoveRunner, StepsAsideAwayFromTheInfieldWhenBlocked) {
    const MoveCase cases[] = {
        {"free right", kBottomRun, 1, 600, 600, 3.7, 0, 0, 0, 603, 600, 1},
        {"free left by floor of -0.5", kTopSide, 1, 600, 200, -0.5, 0, 0, 0, 599, 200, 1},
        {"free up and down", kRightSide, 1, 1000, 600, 0, -2.2, 0, 0, 1000, 597, 1},
        {"blocked left steps up", kTopSide, 1, 600, 200, -2, 0, -32, 0, 600, 198, 1},
        {"blocked up steps right", kRightSide, 1, 1000, 600, 0, -2, 0, -32, 1002, 600, 1},
        {"blocked down steps left, preference turns outer", kLeftSide, 0, 100, 400, 0, 2, 0, 32, 98, 400, 1},
        {"blocked right, outer steps down", kBottomRun, 1, 600, 600, 3, 0, 32, 0, 600, 603, 1},
        {"blocked right, inner at 521 steps up", kHomeStraight, 0, 600, 521, 1, 0, 32, 0, 600, 520, 0},
        {"blocked right, inner at 520 steps down and turns outer", kHomeStraight, 0, 600, 520, 1, 0, 32, 0, 600, 521, 1},
        {"blocked right, inner at 520 goes down for each try", kHomeStraight, 0, 600, 520, 3, 0, 32, 0, 600, 523, 1},
        {"blocked right, outer under a rival steps up and turns inner", kHomeStraight, 1, 600, 600, 1, 0, 31, 31, 600, 599, 0},
        {"blocked right, outer at the bottom wall steps up", kHomeStraight, 1, 600, 808, 2, 0, 32, 0, 600, 806, 0},
        {"outside the home straight the wall stops at 1208", kRightSide, 1, 1205, 600, 6, 0, 0, 0, 1208, 603, 1},
        {"in the home straight the box runs on to 1501", kHomeStraight, 1, 1498, 600, 5, 0, 0, 0, 1501, 602, 1},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        RaceHarness h;
        h.Park();
        Runner& r = h.R(0);
        h.Place(0, c.x, c.y);
        r.bytRUNSECTION = static_cast<std::uint8_t>(c.section);
        r.bytRUNSIDE = static_cast<std::uint8_t>(c.side);
        r.dblRUNCX = c.cx;
        r.dblRUNCY = c.cy;
        // Runner 1 is the rival. The harness parked it otherwise, so a zero offset leaves it out
        // of play.
        if (c.rivalDx != 0 || c.rivalDy != 0) h.Place(1, c.x + c.rivalDx, c.y + c.rivalDy);
        MoveRunner(h.G(), 0);
        EXPECT_EQ(r.intRUNX, c.ex);
        EXPECT_EQ(r.intRUNY, c.ey);
        EXPECT_EQ(r.bytRUNSIDE, c.eside);
        EXPECT_EQ(r.dblRUNCX, c.cx);  // the caller removes the integer parts
    }
}

// With a rival ahead at 632 and another below at 552, all four tries are lost and neither position
// nor side changes.
TEST(MoveRunner, BlockedOnBothSidesDoesNothingAndTheTryIsLost) {
    RaceHarness h;
    h.Place(0, 600, 520);
    h.R(0).bytRUNSECTION = kHomeStraight;
    h.R(0).bytRUNSIDE = 0;
    h.R(0).dblRUNCX = 4;
    h.Place(1, 632, 520);  // ahead
    h.Place(2, 600, 552);  // below
    MoveRunner(h.G(), 0);
    EXPECT_EQ(h.R(0).intRUNX, 600);
    EXPECT_EQ(h.R(0).intRUNY, 520);  // Y 520 never steps up
    EXPECT_EQ(h.R(0).bytRUNSIDE, 0);
}

// Runner 0 is free to move, since 600 is behind it, and goes to 634. Runner 1 then sees it 34 and
// then 33 pixels ahead, both beyond the 32-pixel block, so it moves both pixels (2.5 floors to 2).
TEST(MoveRunner, EachTrySeesTheOtherRunnersWhereTheyAreNow) {
    // Runner 1 moves after runner 0 has moved out of its way in the same step.
    RaceHarness h;
    h.Place(0, 632, 600);
    h.Place(1, 600, 600);
    for (int i : {0, 1}) {
        h.R(i).bytRUNSECTION = kBottomRun;
        h.R(i).dblRUNCX = 2.5;
    }
    MoveRunner(h.G(), 0);
    MoveRunner(h.G(), 1);
    EXPECT_EQ(h.R(0).intRUNX, 634);
    EXPECT_EQ(h.R(1).intRUNX, 602);
    EXPECT_EQ(h.R(1).intRUNY, 600);
}

}  // namespace
}  // namespace polka::testing
