#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/RandomShuffle.h"
#include "core/SolutionMoves.h"
#include "engine/random/Random.h"
#include "solver/Hint.h"

namespace solver {
// Readable failures.
inline void PrintTo(const LogLine& line, std::ostream* out) {
    *out << (line.error ? "error: " : "") << '"' << line.text << '"';
}
}  // namespace solver

namespace solver_test {

using solver::LogLine;

inline core::Board BoardOf(std::vector<int> cells) {
    auto board = core::Board::FromList(cells);
    EXPECT_TRUE(board) << board.error();
    return board.value_or(core::Board{});
}

inline LogLine Info(std::string text) {
    return {false, std::move(text)};
}
inline LogLine Error(std::string text) {
    return {true, std::move(text)};
}

// One hint's answer and log against what is expected; an empty solution text means none.
struct HintCase {
    const char* name;
    std::vector<int> board;
    std::string solution;
    std::vector<LogLine> log;
};

inline void ExpectHints(solver::Strategy strategy, std::initializer_list<HintCase> cases) {
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        const solver::Hint hint = strategy(BoardOf(c.board));
        EXPECT_EQ(hint.solution ? hint.solution->ToSolutionString() : "", c.solution);
        EXPECT_EQ(hint.log, c.log);
    }
}

// Plays one hint; false when it gave no solution.
inline bool PlayHint(solver::Strategy strategy, core::Board& board) {
    const solver::Hint hint = strategy(board);
    if (!hint.solution) return false;
    core::ApplySolution(board, *hint.solution);
    return true;
}

// Hints until whole; the number of board-changing moves, or -1 when a hint fails or
// the moves pass `cap`.
inline int MovesToRestore(solver::Strategy strategy, core::Board& board, int cap) {
    int moves = 0;
    while (!board.IsWhole() && moves <= cap) {
        const solver::Hint hint = strategy(board);
        if (!hint.solution) return -1;
        for (const core::Move& move : core::SolutionMoves(board.mSize, *hint.solution))
            moves += board.ApplyMove(move.mIndex, move.mDir, move.mOffset) ? 1 : 0;
    }
    return board.IsWhole() ? moves : -1;
}

// The board the game's random shuffle gives for this seed.
inline core::Board Shuffled(int n, int seed) {
    engine::Random random(seed);
    core::Board board = core::Board::Solved(n);
    for (const core::Move& move : core::RandomShuffleMoves(n, random))
        board.ApplyMove(move.mIndex, move.mDir, move.mOffset);
    return board;
}

// Repeated hints restore the shuffles of seeds 1..200 for N = 3..9 within
// moves_per_cell·N² moves.
inline void ExpectShuffledBoardsRestored(solver::Strategy strategy, int moves_per_cell) {
    for (int n = 3; n <= 9; ++n)
        for (int seed = 1; seed <= 200; ++seed) {
            core::Board board = Shuffled(n, seed);
            EXPECT_GE(MovesToRestore(strategy, board, moves_per_cell * n * n), 0)
                << "N " << n << " seed " << seed;
        }
}

// A whole picture but for row `row`, whose cell k holds the block of column from[k].
inline core::Board RowPermuted(int n, int row, const std::vector<int>& from) {
    core::Board board = core::Board::Solved(n);
    for (int k = 0; k < n; ++k)
        board.mCells[static_cast<std::size_t>(row * n + k)] = row * n + from[static_cast<std::size_t>(k)];
    return board;
}

// Every 3-cycle of three cells of the last row, the rest whole, for N = 3..9: one hint
// of the strategy finishes the picture.
inline void ExpectOneHintFinishesEveryThreeCycleOfTheLastRow(solver::Strategy strategy) {
    for (int n = 3; n <= 9; ++n)
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b)
                for (int c = 0; c < n; ++c) {
                    if (a == b || b == c || a == c) continue;
                    std::vector<int> from(static_cast<std::size_t>(n));
                    for (int k = 0; k < n; ++k) from[static_cast<std::size_t>(k)] = k;
                    from[static_cast<std::size_t>(a)] = b;
                    from[static_cast<std::size_t>(b)] = c;
                    from[static_cast<std::size_t>(c)] = a;
                    core::Board board = RowPermuted(n, n - 1, from);
                    ASSERT_TRUE(PlayHint(strategy, board));
                    EXPECT_TRUE(board.IsWhole()) << "N " << n << " cycle " << a << "," << b << "," << c;
                }
}

inline std::vector<int> Swapped(std::vector<int> cells, int a, int b) {
    std::swap(cells[static_cast<std::size_t>(a)], cells[static_cast<std::size_t>(b)]);
    return cells;
}

}  // namespace solver_test
