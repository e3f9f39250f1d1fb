// Spurts by running style and place, their cost and push, the counts and
// rolls of the quirks, and the two quirk actions.

#include "RaceFixture.h"

#include <gtest/gtest.h>

namespace polka::testing {
namespace {

// Each case puts runner index at (x, y) in a section with a style, a distance and a leader; case
// pairs one unit apart mark thresholds, e.g. a Senkou at gate 3 in a short race spurts on the top
// side from X 657 but not at 656, and a Sashi on the left side spurts at Y 319 but not at 320.
TEST(Spurt, ByStyleSectionAndPlace) {
    struct Case {
        const char* what;
        int style, distance, index, section, x, y;
        int leader;              // runner index of the leader
        int leaderX, leaderY;    // used when the leader is another runner
        bool spurts;
    } cases[] = {
        {"nige on the top side", kNige, kDistLong, 0, kTopSide, 600, 200, 1, 300, 200, true},
        {"nige leading on the left side", kNige, kDistLong, 0, kLeftSide, 100, 400, 0, 0, 0, false},
        {"nige behind on the left side", kNige, kDistLong, 0, kLeftSide, 100, 400, 1, 100, 450, true},
        {"nige leading in the home straight", kNige, kDistLong, 0, kHomeStraight, 600, 600, 0, 0, 0, true},
        {"senkou gate 3 short, X 657", kSenkou, kDistShort, 2, kTopSide, 657, 200, 1, 600, 200, true},
        {"senkou gate 3 short, X 656", kSenkou, kDistShort, 2, kTopSide, 656, 200, 1, 600, 200, false},
        {"senkou short, right side", kSenkou, kDistShort, 2, kRightSide, 1000, 400, 1, 1000, 300, false},
        {"senkou short, home straight", kSenkou, kDistShort, 2, kHomeStraight, 600, 600, 1, 700, 600, true},
        {"senkou middle, right side", kSenkou, kDistMiddle, 5, kRightSide, 1000, 300, 1, 1000, 250, true},
        {"senkou middle, top side", kSenkou, kDistMiddle, 5, kTopSide, 900, 200, 1, 600, 200, false},
        {"senkou long gate 1, X 519", kSenkou, kDistLong, 0, kBottomRun, 519, 600, 1, 600, 600, true},
        {"senkou long gate 1, X 520", kSenkou, kDistLong, 0, kBottomRun, 520, 600, 1, 600, 600, false},
        {"senkou long gate 4, X 615", kSenkou, kDistLong, 3, kBottomRun, 615, 600, 1, 700, 600, true},
        {"senkou long, left side", kSenkou, kDistLong, 3, kLeftSide, 100, 400, 1, 100, 450, false},
        {"sashi home straight", kSashi, kDistLong, 0, kHomeStraight, 600, 600, 1, 700, 600, true},
        {"sashi left side Y 319", kSashi, kDistLong, 0, kLeftSide, 100, 319, 1, 100, 450, true},
        {"sashi left side Y 320", kSashi, kDistLong, 0, kLeftSide, 100, 320, 1, 100, 450, false},
        {"sashi top side, leader X 399 Y 200", kSashi, kDistLong, 0, kTopSide, 700, 200, 1, 399, 200, true},
        {"sashi top side, leader X 400 Y 200", kSashi, kDistLong, 0, kTopSide, 700, 200, 1, 400, 200, false},
        {"sashi top side, itself the leader at X 300", kSashi, kDistLong, 0, kTopSide, 300, 200, 0, 0, 0, true},
        {"sashi bottom run", kSashi, kDistLong, 0, kBottomRun, 300, 600, 1, 400, 600, false},
        {"makuri left side", kMakuri, kDistLong, 0, kLeftSide, 100, 400, 1, 100, 450, true},
        {"makuri top side", kMakuri, kDistLong, 0, kTopSide, 400, 200, 1, 100, 200, false},
        {"makuri home straight", kMakuri, kDistLong, 0, kHomeStraight, 600, 600, 1, 700, 600, true},
        {"oikomi left side", kOikomi, kDistLong, 0, kLeftSide, 100, 400, 1, 100, 450, false},
        {"oikomi home straight", kOikomi, kDistLong, 0, kHomeStraight, 600, 600, 1, 700, 600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaceHarness h;
        h.game->race.bytDISTANCE = static_cast<std::uint8_t>(c.distance);
        Runner& r = h.R(c.index);
        h.Place(c.index, c.x, c.y);
        r.bytRUNSECTION = static_cast<std::uint8_t>(c.section);
        r.bytRUNSTYLE = static_cast<std::uint8_t>(c.style);
        // Stamina 5 makes a spurt's cost of one visible as a drop to 4.
        r.dblRUNSTAMINA = 5;
        h.F().bytLEADER = static_cast<std::uint8_t>(c.leader);
        // When the runner is its own leader, its own place stands for the leader's.
        if (c.leader != c.index) h.Place(c.leader, c.leaderX, c.leaderY);
        ApplyTactics(h.G(), c.index);  // quirk None: no draws
        EXPECT_EQ(r.bytRUNACT, c.spurts ? kActSpurt : kActNormal);
        EXPECT_EQ(r.dblRUNSTAMINA, c.spurts ? 4 : 5);

        // Without stamina nobody spurts.
        r.bytRUNACT = kActNormal;
        r.dblRUNSTAMINA = 0;
        ApplyTactics(h.G(), c.index);
        EXPECT_EQ(r.bytRUNACT, kActNormal);
    }
}

// Each spurt costs one stamina and, while stamina stays above zero after that cost, pushes by its
// guts (2.5) along its heading and keeps top speed 14; left and up subtract from CX and CY, right
// and down add. At 1 the cost leaves 0, so there is no push and speed falls to base 11; 0.5 still
// starts a spurt and ends at -0.5.
TEST(Spurt, PushesAlongTheHeadingWhileStaminaLastsThenFallsBackToBaseSpeed) {
    struct Case {
        int heading;
        double stamina;
        double ecx, ecy, estamina, espeed;
    } cases[] = {
        {kHeadLeft, 1.5, 0.5 - 2.5, 0.25, 0.5, 14},
        {kHeadUp, 1.5, 0.5, 0.25 - 2.5, 0.5, 14},
        {kHeadDown, 1.5, 0.5, 0.25 + 2.5, 0.5, 14},
        {kHeadRight, 1.5, 0.5 + 2.5, 0.25, 0.5, 14},
        {kHeadRight, 1, 0.5, 0.25, 0, 11},      // spent to 0: no push, base speed
        {kHeadLeft, 0.5, 0.5, 0.25, -0.5, 11},  // may end below 0
    };
    for (const Case& c : cases) {
        RaceHarness h;
        Runner& r = h.R(0);
        r.bytRUNSTYLE = kNige;
        r.bytRUNSECTION = kHomeStraight;
        r.bytRUNDIR = static_cast<std::uint8_t>(c.heading);
        r.dblRUNGUTS = 2.5;
        r.dblRUNSPEED = 14;
        r.dblRUNBASE = 11;
        r.dblRUNSTAMINA = c.stamina;
        r.dblRUNCX = 0.5;
        r.dblRUNCY = 0.25;
        ApplyTactics(h.G(), 0);
        SCOPED_TRACE(::testing::Message() << "heading " << c.heading << " stamina " << c.stamina);
        EXPECT_EQ(r.bytRUNACT, kActSpurt);
        EXPECT_DOUBLE_EQ(r.dblRUNCX, c.ecx);
        EXPECT_DOUBLE_EQ(r.dblRUNCY, c.ecy);
        EXPECT_DOUBLE_EQ(r.dblRUNSTAMINA, c.estamina);
        // Exact comparison, since speed is set to top or base speed rather than computed.
        EXPECT_EQ(r.dblRUNSPEED, c.espeed);
    }
}

// A quirked runner on the top side that never spurts (Oikomi), blocked ahead
// when asked to be.
struct QuirkHarness : RaceHarness {
    // Runner 0 faces left at X 600, so runner 1 at X 570 is ahead of it and blocks, while at X 630
    // it is near but behind; stamina defaults to 10.
    QuirkHarness(int quirk, int rate, bool blocked, double stamina = 10) {
        Runner& r = R(0);
        Place(0, 600, 200);
        r.bytRUNSECTION = kTopSide;
        r.bytRUNDIR = kHeadLeft;
        r.bytRUNQUIRK = static_cast<std::uint8_t>(quirk);
        r.bytRUNQUIRKRATE = static_cast<std::uint8_t>(rate);
        r.dblRUNSTAMINA = stamina;
        Place(1, blocked ? 570 : 630, 200);  // ahead on its left, or just behind
    }
    void Tactics(int times) {
        // Each call is one race step of runner 0's tactics.
        for (int t = 0; t < times; ++t) ApplyTactics(G(), 0);
    }
};

// The first two blocked steps only count; the third takes a roll, and the cases bear out acting
// when the roll is below rate / 20: rate 5 acts at 0.2499 but not at 0.25, rate 20 acts even at
// 0.9999, rate 0 never. An act takes a second draw for its length and sets the count to it; a
// failed roll restarts the count at 0.
TEST(Frets, CountsBlockedStepsAndRollsOnTheThird) {
    struct Case {
        int rate;
        double roll;
        bool acts;
    } cases[] = {{20, 0.9999, true}, {0, 0.0, false}, {5, 0.2499, true}, {5, 0.25, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rate " << c.rate << " roll " << c.roll);
        QuirkHarness h(kQuirkFrets, c.rate, true);
        h.Tactics(2);  // two blocked steps: no draw yet
        EXPECT_EQ(h.R(0).intRUNCOUNT, 2);
        h.Script({c.roll});
        if (c.acts) h.Script({0.5});  // length: Int(20 x 0.5) + 10
        h.Tactics(1);
        // Nothing left shows the third step took exactly the roll, plus the length draw when it
        // acted.
        EXPECT_EQ(h.rnd.Left(), 0u);
        EXPECT_EQ(h.R(0).bytRUNACT, c.acts ? kActQuirk : kActNormal);
        EXPECT_EQ(h.R(0).intRUNCOUNT, c.acts ? 20 : 0);
    }
}

// With runner 1 behind, a nonzero count neither grows nor resets.
TEST(Frets, OpenCourseNeitherCountsNorRestarts) {
    QuirkHarness h(kQuirkFrets, 20, false);
    h.R(0).intRUNCOUNT = 2;
    h.Tactics(5);  // near but not blocked: no draws
    EXPECT_EQ(h.R(0).intRUNCOUNT, 2);
}

// Loafing and bolting count every step near another runner, blocked or not, and roll on the
// twentieth; the length is Int(20 × draw) + 10, e.g. 0.9999 gives 29 and 0.05 gives 11. A loafer
// acts without stamina, while a bolter without stamina takes the roll but restarts its count
// without acting.
TEST(BoltsAndLoafs, RollOnTheTwentiethStepNear) {
    struct Case {
        const char* what;
        int quirk, rate;
        double stamina;
        double roll, length;
        bool acts;
        int count;
    } cases[] = {
        {"loafs, certain", kQuirkLoafs, 20, 10, 0.9999, 0.9999, true, 29},
        {"loafs, roll fails", kQuirkLoafs, 3, 10, 0.15, 0, false, 0},
        {"loafs without stamina still acts", kQuirkLoafs, 20, 0, 0.5, 0.0, true, 10},
        {"bolts, certain", kQuirkBolts, 20, 10, 0.5, 0.05, true, 11},
        {"bolts without stamina restarts its count", kQuirkBolts, 20, 0, 0.0, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuirkHarness h(c.quirk, c.rate, false, c.stamina);
        // Nineteen steps count up with no draw scripted.
        h.Tactics(19);
        EXPECT_EQ(h.R(0).intRUNCOUNT, 19);
        h.Script({c.roll});
        // The length draw follows the roll only when the quirk acts.
        if (c.acts) h.Script({c.length});
        h.Tactics(1);
        EXPECT_EQ(h.rnd.Left(), 0u);
        EXPECT_EQ(h.R(0).bytRUNACT, c.acts ? kActQuirk : kActNormal);
        EXPECT_EQ(h.R(0).intRUNCOUNT, c.count);
    }
}

// A Nige spurting on the top side, or a runner in the home straight without stamina to spurt,
// keeps its count at 19 for every quirk, so no roll comes.
TEST(Quirks, NoCountWhileSpurtingOrInTheHomeStraight) {
    for (int quirk : {kQuirkFrets, kQuirkBolts, kQuirkLoafs}) {
        QuirkHarness spurting(quirk, 20, true);
        spurting.R(0).bytRUNSTYLE = kNige;
        spurting.R(0).intRUNCOUNT = 19;
        spurting.Tactics(1);
        EXPECT_EQ(spurting.R(0).bytRUNACT, kActSpurt);
        EXPECT_EQ(spurting.R(0).intRUNCOUNT, 19) << quirk;

        QuirkHarness straight(quirk, 20, true);
        straight.R(0).bytRUNSECTION = kHomeStraight;
        straight.R(0).dblRUNSTAMINA = 0;
        straight.R(0).intRUNCOUNT = 19;
        straight.Tactics(3);
        EXPECT_EQ(straight.R(0).bytRUNACT, kActNormal);
        EXPECT_EQ(straight.R(0).intRUNCOUNT, 19) << quirk;
    }
}

// While hesitating each step moves the runner back by a fifth of its top speed, 10 / 5 = 2,
// against its heading and counts down; at zero the action returns to Normal, the last step still
// pushing.
TEST(Hesitation, PushesBackAFifthOfTopSpeedThroughItsLastStep) {
    struct Case {
        int heading;
        double ecx, ecy;
    } cases[] = {{kHeadLeft, 2, 0}, {kHeadUp, 0, 2}, {kHeadDown, 0, -2}, {kHeadRight, -2, 0}};
    for (const Case& c : cases) {
        RaceHarness h;
        Runner& r = h.R(0);
        r.bytRUNDIR = static_cast<std::uint8_t>(c.heading);
        r.dblRUNSPEED = 10;
        r.bytRUNACT = kActQuirk;
        r.intRUNCOUNT = 2;
        RunHesitation(h.G(), 0);
        EXPECT_EQ(r.bytRUNACT, kActQuirk);
        EXPECT_EQ(r.intRUNCOUNT, 1);
        RunHesitation(h.G(), 0);
        EXPECT_EQ(r.bytRUNACT, kActNormal);
        EXPECT_EQ(r.intRUNCOUNT, 0);
        // Two pushes of 2 each, e.g. heading left adds 4 to CX.
        EXPECT_DOUBLE_EQ(r.dblRUNCX, 2 * c.ecx);
        EXPECT_DOUBLE_EQ(r.dblRUNCY, 2 * c.ecy);
    }
}

// Each dash step costs two stamina and pushes by guts (3) to the right, but not on the step that
// ends it. Case one: count 3 runs three steps, two pushes give 6, stamina 10 - 6 = 4 and speed
// stays 16. Case two: stamina 4 is spent in two steps, one push of 3, and speed falls to base 12.
TEST(Dash, TwoStaminaAStepPushingInAllButItsLastStep) {
    struct Case {
        const char* what;
        int count;
        double stamina;
        int steps;
        double ecx, estamina, espeed;
        int ecount;
    } cases[] = {
        {"runs out its length", 3, 10, 3, 2 * 3.0, 4, 16, 0},
        {"stamina spent ends it early", 5, 4, 2, 3.0, 0, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaceHarness h;
        Runner& r = h.R(0);
        r.bytRUNDIR = kHeadRight;
        r.bytRUNQUIRK = kQuirkBolts;
        r.dblRUNGUTS = 3;
        r.dblRUNSPEED = 16;
        r.dblRUNBASE = 12;
        r.dblRUNSTAMINA = c.stamina;
        r.bytRUNACT = kActQuirk;
        r.intRUNCOUNT = static_cast<std::int16_t>(c.count);
        for (int s = 0; s < c.steps; ++s) {
            // The dash must not end before the step count the case gives.
            EXPECT_EQ(r.bytRUNACT, kActQuirk) << s;
            RunDash(h.G(), 0);
        }
        EXPECT_EQ(r.bytRUNACT, kActNormal);
        EXPECT_EQ(r.intRUNCOUNT, c.ecount);
        EXPECT_DOUBLE_EQ(r.dblRUNCX, c.ecx);
        EXPECT_DOUBLE_EQ(r.dblRUNSTAMINA, c.estamina);
        EXPECT_EQ(r.dblRUNSPEED, c.espeed);
    }
}

}  // namespace
}  // namespace polka::testing
