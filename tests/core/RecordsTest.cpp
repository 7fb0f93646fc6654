/*
 * Checks the plain records of a game: the text forms of moves, steps and solutions, and the rules
 * by which a level's best moves and best time are replaced. The texts are compared to the last
 * separator.
 */
#include <gtest/gtest.h>

#include "core/LevelData.h"
#include "core/Move.h"
#include "core/Step.h"

namespace {

constexpr auto kRow = core::BlockMoveDirection::Enum_Horizontal;
constexpr auto kColumn = core::BlockMoveDirection::Enum_Verticle;

TEST(Records, TextForms) {
    // Index, direction and offset, where a row is 1 and a column is 2. The extra parentheses keep
    // the macro from splitting at the commas inside the braces.
    EXPECT_EQ((core::Move{7, kRow, -2}.ToMoveString()), "7,1,-2;");
    EXPECT_EQ((core::Move{0, kColumn, 1}.ToMoveString()), "0,2,1;");

    core::Step step;
    EXPECT_EQ(step.ToStepString(), "[1,1]: ");
    // Positions are printed counting from 1, so {1, 2} shows as [2,3]; the moves are printed as
    // they are.
    step.mPos = {1, 2};
    step.mMoveList = {{1, 0}, {0, -2}};
    EXPECT_EQ(step.ToStepString(), "[2,3]: (1, 0),(0, -2),");

    core::Solution solution;
    EXPECT_EQ(solution.ToSolutionString(), "");
    solution.AddStep(step);
    solution.AddStep(core::Step{});
    // Each step ends in "; ", the last one too, even when it has no moves.
    EXPECT_EQ(solution.ToSolutionString(), "[2,3]: (1, 0),(0, -2),; [1,1]: ; ");

    step.mIndex = 5;
    step.Clear();
    EXPECT_EQ(step.mIndex, 0);
    EXPECT_EQ(step.ToStepString(), "[1,1]: ");
}

TEST(Records, BestMovesOnlyImprove) {
    struct Case {
        std::int32_t best, moves;
        bool taken;
        std::int32_t bestAfter;
    };
    // A best of 0 means no record yet, so the first positive count is taken. After that a count
    // must be lower: 12 does not replace 12, but 11 does.
    const Case cases[] = {
        {0, 0, false, 0},    {0, -3, false, 0},   {0, 12, true, 12},
        {12, 12, false, 12}, {12, 13, false, 12}, {12, 11, true, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.best) + " then " + std::to_string(c.moves));
        core::LevelData data;
        data.mBestMoves = c.best;
        EXPECT_EQ(data.TrySetBestMoves(c.moves), c.taken);
        EXPECT_EQ(data.mBestMoves, c.bestAfter);
    }
}

TEST(Records, BestTimeOnlyImprovesAndIgnoresInstantFirstWins) {
    struct Case {
        float best, time;
        bool taken;
        float bestAfter;
    };
    // Without a record a time must be above 0.1 seconds to count. With one, any positive lower
    // time is taken, so 0.05 is refused against 0 but replaces 30.
    const Case cases[] = {
        {0, 0, false, 0},         {0, -1, false, 0},        {0, 0.05f, false, 0},
        {0, 0.1f, false, 0},      {0, 0.2f, true, 0.2f},    {30, 30, false, 30},
        {30, 29.9f, true, 29.9f}, {30, 0.05f, true, 0.05f}, {30, -2, false, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.best) + " then " + std::to_string(c.time));
        core::LevelData data;
        data.mBestTime = c.best;
        EXPECT_EQ(data.TrySetBestTime(c.time), c.taken);
        EXPECT_EQ(data.mBestTime, c.bestAfter);
    }
}

TEST(Records, ClearingKeepsTheRecords) {
    core::LevelData data{4, {{1, kRow, 1}}, 9.5f, 20.0f, 7, 1};
    data.ClearCachedData();
    // The move list and the 9.5 are cleared; the 20.0 and the 7, the 1 and the leading 4 stay.
    EXPECT_EQ(data, (core::LevelData{4, {}, 0.0f, 20.0f, 7, 1}));
}

}  // namespace
