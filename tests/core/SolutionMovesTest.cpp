/*
 * Checks how a solution, a list of steps with relative moves, becomes board moves with absolute
 * indices, and what applying one does to a board.
 */
#include <gtest/gtest.h>

#include "core/SolutionMoves.h"

namespace {

using Dir = core::BlockMoveDirection;

core::Solution Of(std::vector<core::Step> steps) {
    core::Solution solution;
    for (core::Step& step : steps) solution.AddStep(std::move(step));
    return solution;
}

TEST(SolutionMoves, TheCellFollowsEachMoveAndEveryStepStartsAtItsOwn) {
    // In the second step, cell 5 is column 2, row 1. {0, 1} moves it to cell 8, {-1, 0} takes it
    // on to 7, and the last move starts there. The next step begins at its own index 0.
    const core::Solution solution = Of({
        {4, {1, 1}, {{0, 2}}},
        {5, {2, 1}, {{0, 1}, {-1, 0}, {0, -2}}},
        {0, {0, 0}, {{0, 0}}},  // no row part: a column move by 0
    });
    const std::vector<core::Move> expected = {
        {4, Dir::Enum_Verticle, 2},  {5, Dir::Enum_Verticle, 1}, {8, Dir::Enum_Horizontal, -1},
        {7, Dir::Enum_Verticle, -2}, {0, Dir::Enum_Verticle, 0},
    };
    EXPECT_EQ(core::SolutionMoves(3, solution), expected);
}

TEST(SolutionMoves, ApplyingReportsWhetherAnyMoveHadAnOffset) {
    core::Board board = core::Board::FromList(std::vector<int>{0, 8, 2, 3, 4, 1, 6, 7, 5}).value();
    EXPECT_FALSE(core::ApplySolution(board, core::Solution{}));
    EXPECT_FALSE(core::ApplySolution(board, Of({{0, {0, 0}, {{0, 0}}}})));
    const core::Board before = board;
    EXPECT_TRUE(
        core::ApplySolution(board, Of({{4, {1, 1}, {{0, 2}}}, {5, {2, 1}, {{0, 1}, {-1, 0}, {0, -2}}}})));
    EXPECT_NE(board, before);
    // The moves bring 1, 4 and 7 home, so the middle column is solved.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(board.mCells[static_cast<std::size_t>(1 + 3 * row)], 1 + 3 * row);
}

}  // namespace
