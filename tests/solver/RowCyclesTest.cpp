/*
 * Checks three pieces of solver/RowCycles.h. Merged shortens a move list without changing its
 * effect; FinishRow restores a board whose misplaced blocks all lie in one row; FinishFrame does
 * the same for one row and one column together. The last two return nothing when the board is not
 * of that kind or cannot be reached. Each test plays the returned moves on the board and asks
 * whether it is whole, so the routes are free and just their effect and length are held.
 */
#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "solver/RowCycles.h"

namespace {

using solver::LineMove;

void Play(core::Board& board, const solver::MoveList& moves) {
    for (const core::Move& move : moves) board.ApplyMove(move.mIndex, move.mDir, move.mOffset);
}

// Random moves of one row and one column only: everything else stays home.
core::Board FrameScramble(int n, int row, int column, int seed, int count) {
    engine::Random random(seed);
    core::Board board = core::Board::Solved(n);
    for (int i = 0; i < count; ++i) {
        // Either line may come up several times running, so the scramble can hold fewer real turns
        // than its count.
        const int line = random.Range(0, 2) == 0 ? row : n + column;
        const core::Move move = LineMove(n, line, random.Range(1, n));
        board.ApplyMove(move.mIndex, move.mDir, move.mOffset);
    }
    return board;
}

// Moves of one line join across moves of parallel lines, never across a crossing line;
// a line is a line whatever cell of it a move names.
TEST(Merged, JoinsOneLinesMovesAndDropsWhatCancels) {
    using core::BlockMoveDirection;
    const int n = 5;
    // Cell 3 is in row 0 and cell 16 in column 1 (16 % 5), the lines that LineMove numbers 0 and
    // 6.
    const core::Move row0_at3{3, BlockMoveDirection::Enum_Horizontal, 1};
    const core::Move column1_at16{16, BlockMoveDirection::Enum_Verticle, 2};
    struct Case {
        const char* name;
        solver::MoveList moves, merged;
    };
    // Offsets add up modulo 5: row 0 by 2 and then 3 is a whole turn and vanishes, while 1 and
    // then 2 become 3. The order is part of the expectation: a joined move stands where the first
    // of its moves stood.
    const std::vector<Case> cases{
        {"neighbours",
         {LineMove(n, 0, 2), LineMove(n, 0, 3), LineMove(n, 6, 1), LineMove(n, 6, 1), LineMove(n, 1, 4),
          LineMove(n, 2, 1)},
         {LineMove(n, 6, 2), LineMove(n, 1, 4), LineMove(n, 2, 1)}},
        {"across parallel rows", {LineMove(n, 0, 1), LineMove(n, 2, 3), LineMove(n, 0, 2)},
         {LineMove(n, 0, 3), LineMove(n, 2, 3)}},
        {"across parallel columns, cancelling", {LineMove(n, 7, 1), LineMove(n, 8, 2), LineMove(n, 7, 4)},
         {LineMove(n, 8, 2)}},
        {"not across a crossing line", {LineMove(n, 0, 1), LineMove(n, 5, 1), LineMove(n, 0, 4)},
         {LineMove(n, 0, 1), LineMove(n, 5, 1), LineMove(n, 0, 4)}},
        {"another cell of the same row", {LineMove(n, 0, 2), LineMove(n, 1, 1), row0_at3},
         {LineMove(n, 0, 3), LineMove(n, 1, 1)}},
        {"another cell of the same column", {column1_at16, LineMove(n, 6, 3)}, {}},
        {"a cancelled pair lets the lines around it meet",
         {LineMove(n, 5, 1), LineMove(n, 0, 2), LineMove(n, 0, 3), LineMove(n, 5, 4)},
         {}},
        {"zero and whole turns dropped", {LineMove(n, 3, 0), LineMove(n, 4, 5)}, {}},
        {"negative offsets wrapped", {LineMove(n, 3, -1)}, {LineMove(n, 3, 4)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(solver::Merged(n, c.moves), c.merged) << c.name;
        // Both boards start solved, and equal results show that the expected list itself has the
        // same effect. The unmerged list is played with its offsets of 0, 5 and -1 as given.
        core::Board board = core::Board::Solved(n), merged = board;
        Play(board, c.moves);
        Play(merged, solver::Merged(n, c.moves));
        EXPECT_EQ(merged, board) << c.name;
    }
}

// Random orders of one row on every side: reached exactly when the order is even or the
// side is (a shift of an even row by one is odd), then restored within a shift and seven
// moves per 3-cycle.
TEST(FinishRow, RestoresEveryReachableOrderOfOneRow) {
    for (int n = 4; n <= 9; ++n)
        for (int seed = 1; seed <= 40; ++seed) {
            engine::Random random(seed);
            const int row = random.Range(0, n);
            core::Board board = core::Board::Solved(n);
            bool odd = false;
            for (int i = 0; i < n; ++i) {
                const int a = row * n + random.Range(0, n), b = row * n + random.Range(0, n);
                // Swapping a cell with itself changes nothing, so it must not flip the parity
                // either.
                if (a == b) continue;
                std::swap(board.mCells[static_cast<std::size_t>(a)], board.mCells[static_cast<std::size_t>(b)]);
                odd = !odd;
            }
            const auto moves = solver::FinishRow(board);
            const std::string name = std::to_string(n) + "x" + std::to_string(n) + " seed " + std::to_string(seed);
            // A shift by one of a line of n cells equals n - 1 swaps. On side 5 that is 4, so no
            // move can turn an odd order even; on side 4 it is 3, so one shift can.
            ASSERT_EQ(moves.has_value(), !odd || n % 2 == 0) << name;
            if (!moves) continue;
            Play(board, *moves);
            EXPECT_TRUE(board.IsWhole()) << name;
            // An even order of n cells takes at most n / 2 3-cycles, rounded down: 15 moves in all
            // on side 4, 29 on side 9.
            EXPECT_LE(moves->size(), 1u + 7u * static_cast<unsigned>(n / 2)) << name;
        }
}

TEST(FinishRow, Cases) {
    struct Case {
        const char* name;
        int n;
        std::vector<std::pair<int, int>> swaps;  // cells swapped on a solved board
        bool solvable;
    };
    // The swaps are applied in order: 0 with 1, then 1 with 3 leaves 1 3 2 0 in the first four
    // cells, a 3-cycle. The last two cases are even orders, so they are refused for the rows they
    // touch and not for parity. A whole board must still give a list, not nothing.
    const std::vector<Case> cases{
        {"whole", 5, {}, true},
        {"a 3-cycle", 5, {{0, 1}, {1, 3}}, true},
        {"a swap on an odd side cannot be reached", 5, {{2, 4}}, false},
        {"a swap on an even side takes an odd shift", 4, {{4, 6}}, true},
        {"two rows", 5, {{0, 1}, {5, 6}}, false},
        {"across rows", 5, {{0, 5}, {5, 10}}, false},
    };
    for (const Case& c : cases) {
        core::Board board = core::Board::Solved(c.n);
        for (auto [a, b] : c.swaps) std::swap(board.mCells[static_cast<std::size_t>(a)], board.mCells[static_cast<std::size_t>(b)]);
        const auto moves = solver::FinishRow(board);
        ASSERT_EQ(moves.has_value(), c.solvable) << c.name;
        if (!moves) continue;
        Play(board, *moves);
        EXPECT_TRUE(board.IsWhole()) << c.name;
    }
}

// A row and a column scrambled among themselves, on every side and crossing: restored.
TEST(FinishFrame, RestoresARowAndAColumn) {
    for (int n = 4; n <= 9; ++n)
        for (int seed = 1; seed <= 12; ++seed) {
            // FinishFrame is handed just the board and has to find the two lines itself, so the
            // pair varies with the seed: on side 4, row 1 with column 3, then 2 with 2, 3 with 1
            // and 0 with 0.
            const int row = seed % n, column = (seed * 3) % n;
            core::Board board = FrameScramble(n, row, column, seed, 40);
            const auto moves = solver::FinishFrame(board);
            ASSERT_TRUE(moves) << n << "x" << n << " seed " << seed;
            Play(board, *moves);
            EXPECT_TRUE(board.IsWhole()) << n << "x" << n << " seed " << seed;
            // A ceiling of 12n moves, 48 on side 4 and 108 on side 9. It lies above the 40
            // scrambling moves, so a short answer is not asked for here.
            EXPECT_LE(moves->size(), static_cast<std::size_t>(4 * n + 8 * n)) << n << "x" << n << " seed " << seed;
        }
}

// Rows 0 and 2 and columns 0 and 2 are all disturbed, more than one row and one column can cover.
// Four moves made the board, so it can be restored, and the refusal is about its shape.
TEST(FinishFrame, RefusesBlocksOutsideOneRowAndColumn) {
    core::Board board = core::Board::Solved(5);
    Play(board, {LineMove(5, 0, 1), LineMove(5, 2, 1), LineMove(5, 5, 1), LineMove(5, 7, 2)});
    EXPECT_FALSE(solver::FinishFrame(board));
}

}  // namespace
