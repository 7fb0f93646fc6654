/*
 * Checks solver::SolvePrecise from exact answers on chosen boards to complete runs from shuffles.
 * Cell p of a board holds a block's number, and the block is home when that number is p. The tests
 * build a board, ask for a hint, apply it to the same board and look at what is still out of
 * place. Misplaced supplies those cells, and several checks depend on their order.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "SolverCases.h"
#include "solver/PreciseSolver.h"

namespace {

using namespace solver_test;

// Cells come out in ascending order, so u[0] is the first misplaced cell and u[1] the larger of a
// pair.
std::vector<int> Misplaced(const core::Board& board) {
    std::vector<int> u;
    for (int p = 0; p < static_cast<int>(board.mCells.size()); ++p)
        if (board.mCells[static_cast<std::size_t>(p)] != p) u.push_back(p);
    return u;
}

// Positions in the solution text are column, then row, counted from 1; positive steps go right and
// down. The second case has 5 3 4 in its middle row, so [1,2]: (-1, 0) turns that row left by one
// into 3 4 5.
TEST(PreciseSolver, ExampleBoards) {
    const std::vector<int> solved4 = core::Board::Solved(4).mCells;
    ExpectHints(
        solver::SolvePrecise,
        {
            {"whole: nothing, not even a log line", solved4, "", {}},
            {"row shifted by one: one row move back",
             {0, 1, 2, 5, 3, 4, 6, 7, 8},
             "[1,2]: (-1, 0),; ",
             {Info("3, 4, 5, ")}},
            {"row of six shifted by two: the cycle is half the row, the rest is appended",
             RowPermuted(6, 1, {4, 5, 0, 1, 2, 3}).mCells,
             "[1,2]: (-2, 0),; ",
             {Info("6, 8, 10, ")}},
            {"column shifted by one", {0, 7, 2, 3, 1, 5, 6, 4, 8}, "[2,1]: (0, -1),; ", {Info("1, 4, 7, ")}},
            {"3-cycle in a row with a cell of the row in place: four steps",
             RowPermuted(4, 1, {1, 2, 0, 3}).mCells,
             "[2,2]: (0, 1),(1, 0),(0, -1),(2, 0),; [3,2]: (0, 1),; [3,2]: (-2, 0),; "
             "[3,3]: (-1, 0),(0, -1),; ",
             {Info("4, 6, 5, ")}},
            {"3-cycle in a row without a cell in place: the row moves",
             Swapped(RowPermuted(4, 0, {1, 2, 0, 3}).mCells, 3, 7),
             "[3,1]: (-2, 0),; ",
             {Info("0, 2, 1, ")}},
            {"swap of column neighbours: the column moves", Swapped(solved4, 5, 9), "[2,3]: (0, -1),; ", {}},
            {"swap of column cells that are not neighbours",
             Swapped(solved4, 1, 9),
             "[2,2]: (1, 0),(0, 1),(-1, 0),(0, 2),; [2,3]: (1, 0),; [2,3]: (0, -2),; "
             "[3,3]: (0, -1),(-1, 0),; ",
             {}},
            {"swap of row cells that are not neighbours, below the last row",
             Swapped(solved4, 4, 6),
             "[2,2]: (0, 1),(1, 0),(0, -1),(2, 0),; [3,2]: (0, 1),; [3,2]: (-2, 0),; "
             "[3,3]: (-1, 0),(0, -1),; ",
             {}},
            {"swap across rows and columns",
             Swapped(solved4, 0, 6),
             "[1,1]: (1, 0),(0, 1),; [3,2]: (-1, 0),; [2,2]: (0, -1),; [2,2]: (1, 0),; [2,1]: (-1, 0),; ",
             {}},
        });
}

TEST(PreciseSolver, BrokenBoardGetsAnErrorNotACrash) {
    // Block 8 sits in cells 7 and 8 and block 7 is absent. The board goes straight to the solver,
    // which must notice this itself.
    const solver::Hint hint = solver::SolvePrecise({3, {0, 1, 2, 3, 4, 5, 6, 8, 8}});
    EXPECT_FALSE(hint.solution);
    EXPECT_EQ(hint.log, (std::vector<LogLine>{Error("not a board of size 3: cell 8 repeats 8")}));
}

TEST(PreciseSolver, AfterwardsTheNextHintsFinishTheJob) {
    core::Board board = BoardOf(Swapped(core::Board::Solved(4).mCells, 1, 9));
    ASSERT_TRUE(PlayHint(solver::SolvePrecise, board));
    // Blocks 1 and 9 were two rows apart in column 1. The hint brings 1 home and leaves 5 and 9
    // exchanged, now neighbours that one column move can take on.
    EXPECT_EQ(Misplaced(board), (std::vector<int>{5, 9}));

    // The row move of a fall-back leaves more to do, and later hints do it.
    board = BoardOf(Swapped(RowPermuted(4, 0, {1, 2, 0, 3}).mCells, 3, 7));
    EXPECT_GE(MovesToRestore(solver::SolvePrecise, board, 50), 0);
}

TEST(PreciseSolver, SwapsBecomeNeighboursOfOneLine) {
    for (int n = 3; n <= 6; ++n)
        for (int a = 0; a < n * n; ++a)
            for (int b = a + 1; b < n * n; ++b) {
                core::Board board = BoardOf(Swapped(core::Board::Solved(n).mCells, a, b));
                ASSERT_TRUE(PlayHint(solver::SolvePrecise, board));
                const std::vector<int> u = Misplaced(board);
                SCOPED_TRACE("N " + std::to_string(n) + " swap " + std::to_string(a) + "," +
                             std::to_string(b));
                // Neighbours turn into one line's rotation; others into a swap of neighbours.
                if (u.size() == 2) {
                    // The two ends of a line count as neighbours because lines wrap, hence n - 1.
                    // On side 3 a turned line can also arrive here with two cells wrong: 1 0 2
                    // becomes 0 2 1 or 2 1 0, and both pass.
                    const int dc = u[1] % n - u[0] % n, dr = u[1] / n - u[0] / n;
                    const auto near = [n](int d) { return d == 1 || d == -1 || d == n - 1 || d == 1 - n; };
                    EXPECT_TRUE((dr == 0 && near(dc)) || (dc == 0 && near(dr)));
                } else {
                    EXPECT_TRUE(std::all_of(u.begin(), u.end(), [&](int p) { return p / n == u[0] / n; }) ||
                                std::all_of(u.begin(), u.end(), [&](int p) { return p % n == u[0] % n; }));
                }
            }
}

// Any three misplaced cells x0 < x1, x2 in one cycle, the rest whole: the hint is a
// line rotation, a fall-back of one step, or the 3-cycle that restores the picture.
TEST(PreciseSolver, EveryThreeCycleIsUndoneOrFallsBackToOneLineMove) {
    for (int n = 3; n <= 5; ++n)
        for (int x0 = 0; x0 < n * n; ++x0)
            for (int x1 = x0 + 1; x1 < n * n; ++x1)
                for (int x2 = x0 + 1; x2 < n * n; ++x2) {
                    if (x2 == x1) continue;
                    core::Board board = core::Board::Solved(n);
                    // Cells x0, x1, x2 = 0, 1, 2 become 2 0 1. As x2 runs on both sides of x1,
                    // both directions of a cycle are met, and x0 as the smallest cell prevents
                    // repeats.
                    board.mCells[static_cast<std::size_t>(x1)] = x0;
                    board.mCells[static_cast<std::size_t>(x0)] = x2;
                    board.mCells[static_cast<std::size_t>(x2)] = x1;
                    const solver::Hint hint = solver::SolvePrecise(board);
                    ASSERT_TRUE(hint.solution);
                    core::ApplySolution(board, *hint.solution);
                    if (hint.solution->mStepList.size() > 1) {
                        EXPECT_TRUE(board.IsWhole()) << "N " << n << " cells " << x0 << " " << x1 << " " << x2
                                                     << ": " << hint.solution->ToSolutionString();
                    }
                }
}

// On the boards met on the way home from shuffles, a hint of several steps is the
// 3-cycle of the first misplaced cell and changes nothing else.
TEST(PreciseSolver, ThreeCyclesLeaveEveryOtherCellAlone) {
    for (int n = 3; n <= 9; ++n)
        for (int seed = 1; seed <= 30; ++seed) {
            core::Board board = Shuffled(n, seed);
            for (int hints = 0; !board.IsWhole() && hints < 40 * n; ++hints) {
                const solver::Hint hint = solver::SolvePrecise(board);
                ASSERT_TRUE(hint.solution);
                const std::vector<int> u = Misplaced(board);
                // A swap's hint may also have several steps, but it draws in a third cell that was
                // home, so boards with two misplaced cells are left out.
                const bool three_cycle = u.size() >= 3 && hint.solution->mStepList.size() > 1;
                std::vector<int> expected = board.mCells;
                const auto at = [&](int p) { return board.mCells[static_cast<std::size_t>(p)]; };
                const auto set = [&](int p, int home) { expected[static_cast<std::size_t>(p)] = home; };
                if (three_cycle) {
                    const int x0 = u[0];
                    // Block x0 is not home, so the cell holding it is misplaced too and lies after
                    // x0: the search finds it.
                    const int x1 = *std::find_if(u.begin() + 1, u.end(), [&](int p) { return at(p) == x0; });
                    // x2 is the home of the block in x0. If that is x1, the two merely trade
                    // places and the first other misplaced cell joins in: 1 0 3 2 gives x2 = 2 and
                    // becomes 0 3 1 2. Reads come from the old board and writes go to the copy, so
                    // the order of the three assignments does not matter.
                    const int x2 =
                        at(x0) != x1 ? at(x0)
                                     : *std::find_if(u.begin() + 1, u.end(), [&](int p) { return p != x1; });
                    set(x0, at(x1));
                    set(x2, at(x0));
                    set(x1, at(x2));
                }
                core::ApplySolution(board, *hint.solution);
                if (three_cycle) {
                    ASSERT_EQ(board.mCells, expected) << "N " << n << " seed " << seed << " hint " << hints;
                }
            }
        }
}

TEST(PreciseSolver, RepeatedHintsRestoreShuffledBoardsWithinTheSelfTestBudget) {
    // The budget is 5n² moves: 45 on side 3, 405 on side 9.
    ExpectShuffledBoardsRestored(solver::SolvePrecise, 5);
}

}  // namespace
