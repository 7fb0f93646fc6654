/*
 * Pins down what the column solver answers: for chosen boards the exact hint text and log lines,
 * and for further boards that playing its hints really puts blocks in place. Boards are lists of
 * cells read row by row, in which block v belongs in cell v. The example table covers the stages
 * in order, from the first column through the later columns, built as chains, to the last row.
 * Helpers shared through SolverCases.h build boards and play hints, and take the solver as an
 * argument.
 */
#include <string>
#include <vector>

#include "SolverCases.h"
#include "solver/ColumnSolver.h"

namespace {

using namespace solver_test;

// The log of columns that are already finished. The last row is left for later, so a finished
// column has a chain of n - 1 blocks: ChainLengths(4, 2) gives length 3 for col 1 and for col 2.
// Column 0 has no such line, so counting starts at 1.
std::vector<LogLine> ChainLengths(int n, int through) {
    std::vector<LogLine> log;
    for (int k = 1; k <= through; ++k)
        log.push_back(Info("col " + std::to_string(k) + " len of chain: " + std::to_string(n - 1)));
    return log;
}

// The first list is taken by value and extended, so the caller's own is untouched. The order
// matters, as it is the order in which the lines are expected.
std::vector<LogLine> Joined(std::vector<LogLine> a, const std::vector<LogLine>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(ColumnSolver, ExampleBoards) {
    // Hint texts count columns and rows from 1, while labels and log lines count from 0. In
    // "[3,1]: (-2, 0)" the block in column 3, row 1 goes two cells left; a negative second number
    // goes up. Swapped(solved4, 4, 8) puts block 4 in column 0, one row too low. Shifting that
    // column would carry block 0 away, so the block steps right, goes up in the next column and
    // comes back left.
    const std::vector<int> solved4 = core::Board::Solved(4).mCells;
    ExpectHints(
        solver::SolveColumns,
        {
            {"whole: every column done, then nothing to do in the last row", solved4, "",
             Joined(ChainLengths(4, 3), {Error("error! cannot be solved...")})},
            {"block (0, 0) moved along row 0: back along it",
             {2, 3, 0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
             "[3,1]: (-2, 0),; ",
             {}},
            {"block (0, 0) elsewhere in column 0: down the column",
             {3, 1, 2, 6, 4, 5, 0, 7, 8},
             "[1,3]: (0, -2),; ",
             {}},
            {"block (0, 0) elsewhere: along its row, then down column 0",
             {4, 1, 2, 3, 0, 5, 6, 7, 8},
             "[2,2]: (-1, 0),(0, -1),; ",
             {}},
            {"block (0, 1) in column 0 above its row: out and back in",
             Swapped(solved4, 4, 8),
             "[1,3]: (1, 0),(0, -1),(-1, 0),; ",
             {}},
            {"block (0, 1) in its row: along it", Swapped(solved4, 4, 6), "[3,2]: (-2, 0),; ", {}},
            {"block (0, 1) elsewhere: up or down its column, then along the row",
             Swapped(solved4, 4, 14),
             "[3,4]: (0, -2),(-2, 0),; ",
             {}},
            {"no stack: the bottom block through the last row",
             {0, 2, 1, 3, 4, 5, 6, 7, 8},
             "[3,1]: (0, 2),(-1, 0),(0, -1),; ",
             {Info("col 1 len of chain: 0"), Info("col 1target block: 2,0")}},
            {"stack not ready: its top turned to the row below the last",
             Swapped(core::Board::Solved(5).mCells, 11, 16),
             "[2,2]: (0, 2),; ",
             {Info("col 1 len of chain: 2"), Info("col 1 chain is not ready...")}},
            {"stack ready, next block elsewhere: in along the last row",
             {0, 6, 2, 3, 4, 1, 9, 7, 8, 5, 10, 11, 12, 13, 14, 15},
             "[3,2]: (0, 2),(-1, 0),(0, -1),; ",
             {Info("col 1 len of chain: 2"), Info("col 1 chain is ready..."),
              Info("col 1target block is: 2,1")}},
            {"next block below the stack: out through the next column",
             {0, 9, 2, 3, 4, 1, 6, 7, 8, 5, 10, 11, 12, 13, 14, 15},
             "[2,1]: (1, 0),(0, 3),(-1, 0),; [2,1]: (-1, 0),; [2,1]: (0, -1),; ",
             {Info("col 1 len of chain: 2"), Info("col 1 chain is ready..."),
              Info("col 1target block is: 1,0")}},
            {"next block below the stack of the last column: out through the column before",
             {0, 1, 2, 11, 4, 5, 6, 3, 8, 9, 10, 7, 12, 13, 14, 15},
             "[4,1]: (0, 3),(-1, 0),; [4,1]: (0, -3),; [3,4]: (1, 0),(0, -1),; ",
             Joined(ChainLengths(4, 2), {Info("col 3 len of chain: 2"), Info("col 3 chain is ready..."),
                                         Info("col 3target block is: 3,0")})},
            {"full stack of the last column one row too high",
             {0, 1, 2, 15, 4, 5, 6, 3, 8, 9, 10, 7, 12, 13, 14, 11},
             "[4,4]: (0, -1),; ",
             Joined(ChainLengths(4, 2),
                    {Info("col 3 len of chain: 3"), Info("col 3 chain is not ready...")})},
            {"3-cycle in the last row: the smart strategy's four steps",
             RowPermuted(4, 3, {1, 3, 2, 0}).mCells,
             "[4,4]: (0, -1),(-3, 0),(0, 1),; [2,4]: (-1, 0),(0, -1),; [1,4]: (1, 0),; "
             "[1,3]: (3, 0),(0, 1),; ",
             Joined(ChainLengths(4, 3), {Info("12, 15, 13, ")})},
            {"swap in the last row", RowPermuted(4, 3, {1, 0, 2, 3}).mCells, "[2,4]: (-1, 0),; ",
             ChainLengths(4, 3)},
        });
}

TEST(ColumnSolver, BrokenBoardGetsAnErrorNotACrash) {
    // Nine cells cannot fill a side of 4. The solver has to notice this before it indexes the
    // cells, and report it as its single log line without a solution.
    const solver::Hint hint = solver::SolveColumns({4, {1, 0, 2, 3, 4, 5, 6, 7, 8}});
    EXPECT_FALSE(hint.solution);
    EXPECT_EQ(hint.log, (std::vector<LogLine>{Error("not a board of size 4: 9 cells")}));
}

TEST(ColumnSolver, OneHintFinishesEveryThreeCycleOfTheLastRow) {
    ExpectOneHintFinishesEveryThreeCycleOfTheLastRow(solver::SolveColumns);
}

// Uses the two example boards whose next block lies below the stack, one for a middle column and
// one for the last. The example table fixes the text of these hints; here they are played to show
// that the text works.
TEST(ColumnSolver, TheExchangeBelowTheStackFinishesTheColumn) {
    struct Case {
        std::vector<int> board;
        int column;
    };
    const Case cases[] = {
        {{0, 9, 2, 3, 4, 1, 6, 7, 8, 5, 10, 11, 12, 13, 14, 15}, 1},
        {{0, 1, 2, 11, 4, 5, 6, 3, 8, 9, 10, 7, 12, 13, 14, 15}, 3},
    };
    for (const Case& c : cases) {
        core::Board board = BoardOf(c.board);
        // Playing changes the board in place. Without a playable hint the cell checks would mean
        // nothing, so the test stops here.
        ASSERT_TRUE(PlayHint(solver::SolveColumns, board));
        // Only the upper three of the four rows are checked, because a column hint leaves the last
        // row unfinished.
        for (int row = 0; row < 3; ++row) {
            // For column 3 and row 2 this is cell 11, which has to hold block 11.
            const int cell = c.column + 4 * row;
            EXPECT_EQ(board.mCells[static_cast<std::size_t>(cell)], cell) << "column " << c.column;
        }
    }
}

TEST(ColumnSolver, RepeatedHintsRestoreShuffledBoardsWithinTheSelfTestBudget) {
    ExpectShuffledBoardsRestored(solver::SolveColumns, 5);
}

}  // namespace
