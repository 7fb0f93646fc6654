/*
 * Checks that a shuffle is N * N moves that each change the board, and that a seed fixes them. The
 * order of the random draws is part of that promise, because a different order would turn the same
 * seed into another board.
 */
#include <gtest/gtest.h>

#include "core/RandomShuffle.h"

namespace {

TEST(RandomShuffle, DrawsNSquaredValidMoves) {
    for (int n = 3; n <= 9; ++n) {
        SCOPED_TRACE(n);
        engine::Random random(n);
        const std::vector<core::Move> moves = core::RandomShuffleMoves(n, random);
        ASSERT_EQ(moves.size(), static_cast<std::size_t>(n * n));
        for (const core::Move& move : moves) {
            EXPECT_GE(move.mIndex, 0);
            EXPECT_LT(move.mIndex, n * n);
            EXPECT_TRUE(static_cast<int>(move.mDir) == 1 || static_cast<int>(move.mDir) == 2);
            // Offsets run from 1 to n - 1; 0 or n would leave the line unchanged.
            EXPECT_GE(move.mOffset, 1);
            EXPECT_LT(move.mOffset, n);
        }
    }
}

TEST(RandomShuffle, SameSeedSameBoardAndDrawOrderFixed) {
    engine::Random a(37), b(37);
    EXPECT_EQ(core::RandomShuffleMoves(5, a), core::RandomShuffleMoves(5, b));

    // Index, direction, offset: each move takes three draws in that order.
    engine::Random random(12), replay(12);
    const core::Move first = core::RandomShuffleMoves(3, random).front();
    // The upper bound of Range is exclusive: Range(0, 9) gives the indices 0 to 8 and Range(1, 3)
    // gives 1 or 2. The three checks must stay in this order, as each takes the next draw from
    // replay.
    EXPECT_EQ(first.mIndex, replay.Range(0, 9));
    EXPECT_EQ(static_cast<int>(first.mDir), replay.Range(1, 3));
    EXPECT_EQ(first.mOffset, replay.Range(1, 3));
}

}  // namespace
