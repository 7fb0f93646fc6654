/*
 * Checks solver::SolveSmart by its exact answers, by the boards they lead to and by complete runs
 * from shuffles. The example table fixes both the solution text and the log. Other tests play one
 * hint and measure the gain on the changed board, by the size of a column chain or by where blocks
 * lie. For complete runs, hints are repeated until the board is whole, within a budget of moves.
 */
#include <string>
#include <vector>

#include "SolverCases.h"
#include "solver/Chains.h"
#include "solver/SmartSolver.h"

namespace {

using namespace solver_test;

// Every log starts with the number of blocks not home. target_block_index is the cell where the
// wanted block lies, not the block: 5 for block 1 when the target is outside the column. Row 0 as
// 2 0 1 moves right by two, although left by one would give the same row.
TEST(SmartSolver, ExampleBoards) {
    ExpectHints(
        solver::SolveSmart,
        {
            {"whole",
             {0, 1, 2, 3, 4, 5, 6, 7, 8},
             "",
             {Info("disordered block count: 0"), Info("No need to solve, return ...")}},
            {"row 0 shifted right: the full difference, not the short way",
             {2, 0, 1, 3, 4, 5, 6, 7, 8},
             "[1,1]: (2, 0),; ",
             {Info("disordered block count: 3")}},
            {"last row shifted: all its blocks agree",
             {0, 1, 2, 3, 4, 5, 8, 6, 7},
             "[1,3]: (2, 0),; ",
             {Info("disordered block count: 3")}},
            {"column 1 shifted up",
             {0, 7, 2, 3, 1, 5, 6, 4, 8},
             "[2,2]: (0, -1),; ",
             {Info("disordered block count: 3")}},
            {"complete column chain while its last-row block is elsewhere",
             {0, 8, 2, 3, 1, 5, 6, 4, 7},
             "[2,2]: (0, -1),; ",
             {Info("disordered block count: 4")}},
            {"target outside the column",
             {0, 8, 2, 3, 4, 1, 6, 7, 5},
             "[2,2]: (0, 2),; [3,2]: (0, 1),(-1, 0),(0, -2),; ",
             {Info("disordered block count: 3"), Info("list_of_column_chain[k][0] 4 target_block_index 5"),
              Info("another_disordered_block_row 2"),
              Info("[2,2]: (0, 2),; [3,2]: (0, 1),(-1, 0),(0, -2),; ")}},
            {"target in the column at a disagreeing offset; ties go to the first group",
             {0, 7, 2, 3, 4, 5, 6, 1, 8},
             "[2,3]: (1, 0),; [2,3]: (0, 2),; [3,3]: (-1, 0),(0, -2),; ",
             {Info("disordered block count: 2"), Info("list_of_column_chain[k][0] 4 target_block_index 7"),
              Info("another_disordered_block_row 2"),
              Info("[2,3]: (1, 0),; [2,3]: (0, 2),; [3,3]: (-1, 0),(0, -2),; ")}},
            {"target in the last column at a disagreeing offset: it leaves leftwards",
             {0, 1, 8, 3, 4, 5, 6, 7, 2},
             "[3,3]: (-1, 0),; [3,3]: (0, 2),; [2,3]: (1, 0),(0, -2),; ",
             {Info("disordered block count: 2"), Info("list_of_column_chain[k][0] 5 target_block_index 8"),
              Info("another_disordered_block_row 2"),
              Info("[3,3]: (-1, 0),; [3,3]: (0, 2),; [2,3]: (1, 0),(0, -2),; ")}},
            {"target in the column below the chain",
             {0, 1, 2, 3, 4, 13, 6, 7, 8, 5, 10, 11, 12, 9, 14, 15},
             "[2,1]: (0, 3),(1, 0),; [2,1]: (0, -1),; [3,4]: (-1, 0),(0, -3),; ",
             {Info("disordered block count: 3"), Info("list_of_column_chain[k][0] 9 target_block_index 1"),
              Info("another_disordered_block_row 3"),
              Info("[2,1]: (0, 3),(1, 0),; [2,1]: (0, -1),; [3,4]: (-1, 0),(0, -3),; ")}},
            {"empty column chain",
             {4, 1, 0, 6, 2, 3, 5, 8, 7},
             "[3,1]: (0, 2),(-2, 0),(0, -1),; ",
             {Info("disordered block count: 8"), Info("[3,1]: (0, 2),(-2, 0),(0, -1),; ")}},
            {"3-cycle in the last row",
             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 12, 15},
             "[3,4]: (0, -1),(-2, 0),(0, 1),; [2,4]: (-1, 0),(0, -1),; [1,4]: (1, 0),; "
             "[1,3]: (2, 0),(0, 1),; ",
             {Info("disordered block count: 3"), Info("12, 14, 13, ")}},
            {"swap of neighbours: the row shifts",
             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 12, 14, 15},
             "[2,4]: (-1, 0),; ",
             {Info("disordered block count: 2")}},
            {"swap of non-neighbours",
             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 13, 12, 15},
             "[2,4]: (0, -1),(1, 0),(0, 1),(2, 0),; [3,4]: (0, -1),; [3,4]: (-2, 0),; "
             "[3,3]: (-1, 0),(0, 1),; ",
             {Info("disordered block count: 2")}},
            {"last row whole but shifted out of order: one block home",
             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 12, 15, 14},
             "[1,4]: (-1, 0),; ",
             {Info("disordered block count: 4")}},
        });
}

TEST(SmartSolver, BrokenBoardsGetAnErrorNotACrash) {
    struct Case {
        int size;
        std::vector<int> cells;
        std::string error;
    };
    // Cell numbers in the messages count from 0. In the third case nine cells would suit side 3,
    // but the size says 4, and this is reported rather than the swapped first two cells.
    const Case cases[] = {
        {3, {0, 1, 2, 3, 4, 5, 6, 7, 9}, "not a board of size 3: cell 8 holds 9, outside 0..8"},
        {3, {0, 1, 2, 3, 4, 5, 6, 8, 8}, "not a board of size 3: cell 8 repeats 8"},
        {4, {1, 0, 2, 3, 4, 5, 6, 7, 8}, "not a board of size 4: 9 cells"},
        {3, {}, "not a board of size 3: 0 cells is not a square board of 3x3 to 9x9"},
    };
    for (const Case& c : cases) {
        const solver::Hint hint = solver::SolveSmart(core::Board{c.size, c.cells});
        EXPECT_FALSE(hint.solution);
        EXPECT_EQ(hint.log, (std::vector<LogLine>{LogLine{true, c.error}}));
    }
}

TEST(SmartSolver, EachPatternDoesWhatItIsFor) {
    // A column chain grows by its missing block: column 1 whole.
    core::Board board = BoardOf({0, 8, 2, 3, 4, 1, 6, 7, 5});
    // Column 1 starts as 8 4 7, with block 1 in cell 5. Moving the column down by two gives 4 7 8;
    // block 1 then goes down to cell 8, left to 7 and up two rows, which wraps the others to give
    // 1 4 7.
    ASSERT_TRUE(PlayHint(solver::SolveSmart, board));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(board.mCells[static_cast<std::size_t>(1 + 3 * row)], 1 + 3 * row);

    // The target comes back into the column beside its chain.
    board = BoardOf({0, 1, 2, 3, 4, 13, 6, 7, 8, 5, 10, 11, 12, 9, 14, 15});
    ASSERT_TRUE(PlayHint(solver::SolveSmart, board));
    // Column 1 went from 1 13 5 9 to 1 5 9 12. The three chained blocks fill the rows above the
    // last one.
    EXPECT_EQ(solver::ColumnChain(board, 1).size, 3);
    board = BoardOf({0, 1, 8, 3, 4, 5, 6, 7, 2});
    ASSERT_TRUE(PlayHint(solver::SolveSmart, board));
    // Column 2 now reads 2 5 6, a chain of two.
    EXPECT_EQ(solver::ColumnChain(board, 2).size, 2);

    // An empty column chain starts with its bottom block one row below the last.
    board = BoardOf({4, 1, 0, 6, 2, 3, 5, 8, 7});
    ASSERT_TRUE(PlayHint(solver::SolveSmart, board));
    // Find gives the cell of a block. Block 0 went from cell 2 down to 8, left to 6 and up to 3.
    EXPECT_EQ(board.Find(0), 3);

    // A swap of non-neighbours becomes a swap of neighbours in the same row.
    board = BoardOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 13, 12, 15});
    ASSERT_TRUE(PlayHint(solver::SolveSmart, board));
    std::vector<int> misplaced;
    for (int p = 0; p < 16; ++p)
        if (board.mCells[static_cast<std::size_t>(p)] != p) misplaced.push_back(p);
    ASSERT_EQ(misplaced.size(), 2u);
    EXPECT_EQ(misplaced[0] / 4, misplaced[1] / 4);
    // The last row 14 13 12 15 becomes 12 14 13 15, a distance of 1. A distance of 3 on side 4
    // would join the two ends of the row, neighbours because rows wrap.
    EXPECT_TRUE(misplaced[1] - misplaced[0] == 1 || misplaced[1] - misplaced[0] == 3);
}

// On side 3 such a cycle is just a shifted row. From side 4 on, other blocks of the row are at
// home and must be there again after the hint.
TEST(SmartSolver, OneHintFinishesEveryThreeCycleOfTheLastRow) {
    ExpectOneHintFinishesEveryThreeCycleOfTheLastRow(solver::SolveSmart);
}

TEST(SmartSolver, SwapsInTheLastRowOfEvenBoardsAreRestored) {
    // On odd sides a line shift is an even permutation, so no moves undo a single swap. On side 4
    // a shift by one equals three swaps, which is odd and brings the swap within reach.
    for (int n : {4, 6, 8})
        for (int a = 0; a < n; ++a)
            for (int b = a + 1; b < n; ++b) {
                std::vector<int> from(static_cast<std::size_t>(n));
                for (int k = 0; k < n; ++k) from[static_cast<std::size_t>(k)] = k;
                std::swap(from[static_cast<std::size_t>(a)], from[static_cast<std::size_t>(b)]);
                core::Board board = RowPermuted(n, n - 1, from);
                // The budget is 5n² moves, 80 on side 4 and 320 on side 8; moves that change
                // nothing are not counted.
                EXPECT_GE(MovesToRestore(solver::SolveSmart, board, 5 * n * n), 0)
                    << "N " << n << " swap " << a << "," << b;
            }
}

TEST(SmartSolver, RepeatedHintsRestoreShuffledBoardsWithinTheSelfTestBudget) {
    ExpectShuffledBoardsRestored(solver::SolveSmart, 5);
}

}  // namespace
