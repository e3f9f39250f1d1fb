// Start grid, runner reset and the Dawdles shift at "START".

#include "RaceFixture.h"

#include <gtest/gtest.h>

namespace polka::testing {
namespace {

TEST(StartGrid, PlacesGatesByDistanceAndSetsTheCamera) {
    struct Case {
        int distance;
        int camera, section, heading;
        int x1, y1, x8, y8;  // gates 1 and 8
        int camX, camY;
    } cases[] = {
        {kDistShort, kCamTopRight, kTopSide, kHeadLeft, 1208, 288, 984, 64, 640, 0},
        {kDistMiddle, kCamBottomRight, kRightSide, kHeadUp, 920, 808, 1144, 584, 640, 440},
        {kDistLong, kCamBottomLeft, kBottomRun, kHeadRight, 0, 520, 224, 744, 0, 440},
    };
    // Each distance starts the field on its own side of the track with its own heading and camera
    // corner; the gates lie on a diagonal, so gate 8 sits 7 × 32 = 224 pixels from gate 1 on each
    // axis, as in 1208 − 224 = 984 for the short course.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        RaceHarness h;
        h.game->race.bytDISTANCE = static_cast<std::uint8_t>(c.distance);
        h.game->racing.camera.bytCAMERA = kCamHomeStraight;  // left from the last race
        // A leader left over from before must come through setup untouched.
        h.F().bytLEADER = 5;
        // Enough for two draws per runner, side and then frame, as runner reset takes them.
        for (int i = 0; i < 2 * kRunners; ++i) h.rnd.Push(0.5);
        PrepareRace(h.G());
        EXPECT_EQ(h.game->racing.camera.bytCAMERA, c.camera);
        EXPECT_EQ(h.game->racing.camera.intCAMX, c.camX);
        EXPECT_EQ(h.game->racing.camera.intCAMY, c.camY);
        EXPECT_EQ(h.F().bytLEADER, 5);  // settled by the first step
        // Setup plays no sound.
        EXPECT_TRUE(h.sound.log.isEmpty());
        for (int i = 0; i < kRunners; ++i) {
            EXPECT_EQ(h.R(i).bytRUNSECTION, c.section);
            EXPECT_EQ(h.R(i).bytRUNDIR, c.heading);
        }
        EXPECT_EQ(h.R(0).intRUNX, c.x1);
        EXPECT_EQ(h.R(0).intRUNY, c.y1);
        EXPECT_EQ(h.R(7).intRUNX, c.x8);
        EXPECT_EQ(h.R(7).intRUNY, c.y8);
        // Neighbouring gates touch corner to corner: they neither block nor overlap.
        for (int i = 0; i + 1 < kRunners; ++i) {
            // Exactly 32 pixels apart on both axes, the size at which the corners just meet.
            EXPECT_EQ(std::abs(h.R(i + 1).intRUNX - h.R(i).intRUNX), 32);
            EXPECT_EQ(std::abs(h.R(i + 1).intRUNY - h.R(i).intRUNY), 32);
        }
        for (int i = 0; i < kRunners; ++i)
            EXPECT_EQ(IsBlocked(h.G(), i, c.heading), 0) << "gate " << i + 1;
    }
}

TEST(RunnerReset, TwoDrawsPerRunnerSideFirstThenFrame) {
    RaceHarness h;
    // Side: u * 4 < 1 prefers the inner side (0). Frame: Int(2u).
    struct Draw {
        double side, frame;
        int expectSide, expectFrame;
    } draws[kRunners] = {
        {0.0, 0.0, 0, 0},    {0.2499, 0.4999, 0, 0}, {0.25, 0.5, 1, 1}, {0.9999, 0.9999, 1, 1},
        {0.1, 0.7, 0, 1},    {0.6, 0.2, 1, 0},       {0.24, 0.51, 0, 1}, {0.26, 0.49, 1, 0},
    };
    // Queued runner by runner, side before frame; 0.2499 against 0.25 tests the side boundary and
    // 0.4999 against 0.5 the frame boundary.
    for (const Draw& d : draws) h.Script({d.side, d.frame});
    for (int i = 0; i < kRunners; ++i) {
        Runner& r = h.R(i);
        r.dblRUNVX = 3;
        r.dblRUNVY = -2;
        r.dblRUNCX = 0.7;
        r.dblRUNCY = 0.2;
        r.dblRUNSPEED = 10 + i;
        // Every per-race value starts away from its reset value, so each reset is really checked.
        r.dblRUNBASE = 99;
        r.bytRUNACT = kActQuirk;
        r.intRUNCOUNT = 12;
        r.bytRUNGOAL = kPlaced;
    }
    h.F().bytORDER = {7, 6, 5, 4, 3, 2, 1, 0};
    h.F().bytPLACED = 8;
    h.F().intTIME = 300;
    h.F().intAGARI = 60;

    ResetRunners(h.G());
    // Runner values and field totals are reset by two separate calls, both needed here.
    ResetRaceTotals(h.G());

    EXPECT_EQ(h.rnd.Left(), 0u);
    for (int i = 0; i < kRunners; ++i) {
        const Runner& r = h.R(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(r.bytRUNSIDE, draws[i].expectSide);
        EXPECT_EQ(r.bytRUNFRAME, draws[i].expectFrame);
        EXPECT_EQ(r.dblRUNVX, 0);
        EXPECT_EQ(r.dblRUNVY, 0);
        EXPECT_EQ(r.dblRUNCX, 0);
        EXPECT_EQ(r.dblRUNCY, 0);
        // The base speed is reset to the runner's top speed, 10 + i here.
        EXPECT_EQ(r.dblRUNBASE, 10 + i);
        EXPECT_EQ(r.bytRUNACT, kActNormal);
        EXPECT_EQ(r.intRUNCOUNT, 0);
        EXPECT_EQ(r.bytRUNGOAL, kRunning);
    }
    // The finishing order is cleared to all zeros.
    for (int p = 0; p < kRunners; ++p) EXPECT_EQ(h.F().bytORDER[p], 0);
    EXPECT_EQ(h.F().bytPLACED, 0);
    EXPECT_EQ(h.F().intTIME, 0);
    EXPECT_EQ(h.F().intAGARI, 0);
}

TEST(Dawdles, ShiftsStyleOnceByRollAndRateWithOneDrawPerRunner) {
    struct Case {
        int quirk, style, rate;
        double draw;
        int expected;
    } cases[kRunners] = {
        {kQuirkDawdles, kMakuri, 20, 0.9999, kOikomi},  // rate 20: certain
        {kQuirkDawdles, kOikomi, 20, 0.0, kOikomi},     // Oikomi stays Oikomi
        {kQuirkDawdles, kNige, 0, 0.0, kNige},          // rate 0: never
        {kQuirkDawdles, kNige, 5, 0.2, kSenkou},        // roll 4 < 5
        {kQuirkDawdles, kSashi, 5, 0.25, kSashi},       // roll 5 is not below 5
        {kQuirkFrets, kNige, 20, 0.0, kNige},           // other quirks draw but never shift
        {kQuirkNone, kSashi, 0, 0.5, kSashi},
        {kQuirkDawdles, kSenkou, 25, 0.9999, kSashi},   // one step only, even above 20
    };
    RaceHarness h;
    for (int i = 0; i < kRunners; ++i) {
        h.R(i).bytRUNQUIRK = static_cast<std::uint8_t>(cases[i].quirk);
        h.R(i).bytRUNSTYLE = static_cast<std::uint8_t>(cases[i].style);
        h.R(i).bytRUNQUIRKRATE = static_cast<std::uint8_t>(cases[i].rate);
        // One draw per runner whatever its quirk, so the queue ends empty; the roll is Int(20u)
        // against the rate, so 0.2 gives 4, below 5, and 0.9999 gives 19, below 20, which makes
        // rate 20 certain.
        h.rnd.Push(cases[i].draw);
    }
    // Set so the test can check that shifting runner styles leaves the mouse record's style alone.
    h.game->mouse.bytSTYLE = kNige;
    // A shift moves one step along Nige, Senkou, Sashi, Makuri, Oikomi, and Oikomi, the last,
    // stays put.
    ApplyDawdles(h.G());
    EXPECT_EQ(h.rnd.Left(), 0u);
    for (int i = 0; i < kRunners; ++i) EXPECT_EQ(h.R(i).bytRUNSTYLE, cases[i].expected) << i;
    EXPECT_EQ(h.game->mouse.bytSTYLE, kNige);
}

}  // namespace
}  // namespace polka::testing
