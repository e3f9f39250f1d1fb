// Many seeded races of every table, distance and straight run to their end.

#include "RaceFixture.h"

#include <gtest/gtest.h>

namespace polka::testing {
namespace {

// The video format holds 989 steps; a race far beyond that would be stuck.
constexpr int kStepCap = 5000;

TEST(RaceSweep, EveryRaceEndsWithAllEightPlacedOnce) {
    for (const Table& t : kTables) {
        for (int distance = 0; distance < 3; ++distance) {
            for (int straight = 0; straight < 2; ++straight) {
                for (std::uint64_t seed = 1; seed <= 25; ++seed) {
                    StreamRace race(seed * 7919 + distance * 31 + straight, t.fill, distance, straight);
                    const int steps = race.Run(kStepCap);
                    const RaceField& f = race.game->racing.field;
                    ASSERT_EQ(f.bytPLACED, kRunners)
                        << t.name << " distance " << distance << " straight " << straight << " seed " << seed;
                    EXPECT_LT(steps, 989);
                    unsigned seen = 0;
                    for (int p = 0; p < kRunners; ++p) seen |= 1u << f.bytORDER[p];
                    EXPECT_EQ(seen, 0xFFu);
                    EXPECT_GT(f.intTIME, 0);
                    EXPECT_LE(f.intAGARI, f.intTIME);
                    EXPECT_EQ(race.game->racing.camera.bytCAMERA, kCamHomeStraight);
                }
            }
        }
    }
}

}  // namespace
}  // namespace polka::testing
