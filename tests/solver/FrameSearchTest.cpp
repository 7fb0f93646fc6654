#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "solver/FrameSearch.h"

namespace {

using solver::LineMove;

void Play(core::Board& board, const solver::MoveList& moves) {
    for (const core::Move& move : moves) board.ApplyMove(move.mIndex, move.mDir, move.mOffset);
}

// Against a breadth-first search over whole boards with the moves of one row and one
// column: a spread of the boards at each distance gets a plan of exactly that many moves
// of those two lines that restores it. On 5x5 the last level lies beyond the table.
TEST(ShortestFrame, TakesTheBreadthFirstDistance) {
    struct Case {
        int n, row, column, reach;
    };
    for (const Case c : {Case{5, 4, 4, 7}, Case{5, 0, 2, 7}, Case{6, 3, 0, 6}, Case{7, 6, 5, 4}}) {
        const std::string name = std::to_string(c.n) + "x" + std::to_string(c.n) + " row " + std::to_string(c.row) +
                                 " column " + std::to_string(c.column);
        std::vector<std::vector<core::Board>> levels{{core::Board::Solved(c.n)}};
        // Cells of each board reached so far; a board enters a level only on its first insertion,
        // which makes the level's number its true distance.
        std::set<std::vector<int>> seen{levels[0][0].mCells};
        for (int d = 1; d <= c.reach; ++d) {
            std::vector<core::Board> level;
            for (const core::Board& board : levels.back())
                for (const int line : {c.row, c.n + c.column})
                    for (int offset = 1; offset < c.n; ++offset) {
                        core::Board next = board;
                        Play(next, {LineMove(c.n, line, offset)});
                        // The insertion copies the cells before the board is moved from, so the
                        // two steps must stay in this order.
                        if (seen.insert(next.mCells).second) level.push_back(std::move(next));
                    }
            levels.push_back(std::move(level));
        }
        for (int d = 0; d <= c.reach; ++d) {
            const auto& level = levels[static_cast<std::size_t>(d)];
            // About sixty boards a level: 150 boards give a step of 2. The floor of 1 keeps the
            // loop moving on small levels, such as the 8 boards one move away on 5x5.
            for (std::size_t i = 0; i < level.size(); i += std::max<std::size_t>(1, level.size() / 60)) {
                core::Board board = level[i];
                // Set anew for each board, so nothing one search does to the count reaches the
                // next.
                std::int64_t nodes = 10'000'000;
                const auto moves = solver::ShortestFrame(board, c.row, c.column, nodes);
                ASSERT_TRUE(moves) << name << " level " << d;
                ASSERT_EQ(moves->size(), static_cast<std::size_t>(d)) << name << " board " << i;
                // A move names a cell, not a line: on 5x5, cell 16 lies in row 3 and column 1.
                for (const core::Move& move : *moves)
                    EXPECT_TRUE(move.mDir == core::BlockMoveDirection::Enum_Horizontal ? move.mIndex / c.n == c.row
                                                                                       : move.mIndex % c.n == c.column)
                        << name;
                Play(board, *moves);
                EXPECT_TRUE(board.IsWhole()) << name << " board " << i;
            }
        }
    }
}

TEST(ShortestFrame, NothingWhereItDoesNotApply) {
    core::Board frame = core::Board::Solved(5);
    Play(frame, {LineMove(5, 4, 2), LineMove(5, 9, 1), LineMove(5, 4, 3), LineMove(5, 9, 2)});
    core::Board outside = frame;
    Play(outside, {LineMove(5, 1, 1)});
    core::Board far = core::Board::Solved(5);
    // Row 4 and column 4 take turns, and the offsets run 1, 4, 3, 2 and repeat, so none is a zero
    // shift.
    for (int i = 0; i < 12; ++i) Play(far, {LineMove(5, i % 2 ? 9 : 4, 1 + i * 7 % 4)});
    std::int64_t plenty = 10'000'000;
    const auto far_moves = solver::ShortestFrame(far, 4, 4, plenty);
    ASSERT_TRUE(far_moves);
    ASSERT_GT(far_moves->size(), 6u);  // beyond the table, so it takes a search
    core::Board swapped = core::Board::Solved(5);
    // Cells 0 and 6 lie in neither row 4 nor column 4, so the frame itself is all home.
    std::swap(swapped.mCells[0], swapped.mCells[6]);
    core::Board small = core::Board::Solved(4);
    Play(small, {LineMove(4, 3, 1)});
    struct Case {
        const char* name;
        core::Board board;
        int row, column;
        std::int64_t nodes;
    };
    // The far board was just solved with plenty of nodes, so its refusal here comes from the
    // allowance of 3. The 4x4 board is one move from whole, so its side is what rules it out.
    const std::vector<Case> cases{
        {"a block outside the frame", outside, 4, 4, 1'000'000},
        {"another frame", frame, 3, 4, 1'000'000},
        {"blocks swapped outside the frame", swapped, 4, 4, 1'000'000},
        {"out of nodes", far, 4, 4, 3},
        {"a side without a frame table", small, 3, 3, 1'000'000},
    };
    for (const Case& c : cases) {
        std::int64_t nodes = c.nodes;
        EXPECT_FALSE(solver::ShortestFrame(c.board, c.row, c.column, nodes)) << c.name;
    }
    // The cases worked on copies, so this is still the board made by four moves, which bounds the
    // shortest answer.
    std::int64_t nodes = 1'000'000;
    const auto moves = solver::ShortestFrame(frame, 4, 4, nodes);
    ASSERT_TRUE(moves);
    EXPECT_LE(moves->size(), 4u);
    Play(frame, *moves);
    EXPECT_TRUE(frame.IsWhole());
}

}  // namespace
