/*
 * Pins the numbers that a seed yields and checks the limits of both Range overloads, for whole
 * numbers and for floats. Each generator owns its state, so tests build their own from a seed.
 */
#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::int32_t> FirstValues(std::int32_t seed) {
    engine::Random random(seed);
    std::vector<std::int32_t> values;
    for (int i = 0; i < 8; ++i) values.push_back(random.Range(0, 1000));
    return values;
}

// Pinned: a change here changes every seeded campaign board.
TEST(Random, SeedsGiveFixedSequences) {
    EXPECT_EQ(FirstValues(1), (std::vector<std::int32_t>{568, 753, 889, 490, 470, 983, 352, 535}));
    EXPECT_EQ(FirstValues(37), (std::vector<std::int32_t>{434, 383, 986, 93, 37, 741, 258, 205}));
    // One draw moves the generator on first, so the match below shows that InitState really starts
    // the sequence again.
    engine::Random again(1);
    again.Range(0, 5);
    again.InitState(1);
    EXPECT_EQ(again.Range(0, 1000), FirstValues(1)[0]);
}

TEST(Random, RangesStayInBounds) {
    engine::Random random(5);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 10000; ++i) {
        const std::int32_t value = random.Range(1, 3);
        ASSERT_TRUE(value == 1 || value == 2);
        sawLow |= value == 1;
        sawHigh |= value == 2;
        const float f = random.Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LT(f, 3.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(random.Range(7, 7), 7);
    // An empty or reversed range gives its first argument: 7 to 2 yields 7.
    EXPECT_EQ(random.Range(7, 2), 7);
    EXPECT_EQ(random.Range(4.0f, 1.0f), 4.0f);
    // The width of this range is 4294967295, which overflows a signed 32-bit subtraction.
    const std::int32_t wide = random.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

}  // namespace
