/*
 * Pins down the rounding helper and the two random sources: Int rounds toward negative infinity,
 * ScriptedRnd replays a fixed list and throws once the list runs out, and SeededRnd stays within
 * [0, 1).
 */
#include "core/Rnd.h"

#include <gtest/gtest.h>

namespace polka {
namespace {

TEST(Int, IsFloorNotTruncation) {
    EXPECT_EQ(Int(-0.5), -1);
    EXPECT_EQ(Int(-1.0), -1);
    EXPECT_EQ(Int(2.999), 2);
    EXPECT_EQ(Int(0.0), 0);
}

TEST(ScriptedRnd, HandsOutDrawsInOrderAndRefusesExtraOnes) {
    ScriptedRnd rnd({0.25, 0.5});
    EXPECT_EQ(rnd.Next(), 0.25);
    EXPECT_EQ(rnd.Next(), 0.5);
    EXPECT_EQ(rnd.Taken(), 2u);
    EXPECT_THROW(rnd.Next(), std::out_of_range);
}

TEST(SeededRnd, StaysInHalfOpenUnitInterval) {
    SeededRnd rnd(42);
    for (int i = 0; i < 10000; ++i) {
        double d = rnd.Next();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}

}  // namespace
}  // namespace polka
