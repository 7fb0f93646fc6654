/*
 * Checks the board from its smallest operation upwards: shifting one row or column of a flat cell
 * list, then moves, the win test and lookup on a whole board, then building a board from a list,
 * and last the coordinates of cells. A cell's list index is column + N * row, and the solved board
 * holds its own index in each cell. Moves that do not apply must be refused with the cells left as
 * they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Board.h"
#include "core/LinePermutation.h"
#include "core/StandardPosition.h"

namespace {

using core::Board;
using Dir = core::BlockMoveDirection;

// The index picks the line and the offset turns it, with cells that leave one end coming back at
// the other. In "row left", index 7 is in row 2, so abc turned by -1 becomes bca. In "column up",
// index 7 is in column 1 and +1 takes d from row 0 to row 1, so a positive offset goes towards
// higher rows.
TEST(LinePermutation, ShiftsOneLine) {
    struct Case {
        const char* name;
        int index;
        Dir dir;
        int offset;
        std::string before, after;
    };
    // N = 3; the letters are the cells at list indices 0..8 (row 0 first).
    const Case cases[] = {
        {"row left", 7, Dir::Enum_Horizontal, -1, "xxxxxxabc", "xxxxxxbca"},
        {"column up", 7, Dir::Enum_Verticle, 1, "xdxxexxfx", "xfxxdxxex"},
        {"row right by two", 3, Dir::Enum_Horizontal, 2, "xxxabcxxx", "xxxbcaxxx"},
        {"row picked by any index in it", 5, Dir::Enum_Horizontal, 1, "xxxabcxxx", "xxxcabxxx"},
        {"column picked by any index in it", 2, Dir::Enum_Verticle, -1, "xxaxxbxxc", "xxbxxcxxa"},
        {"column down wraps to the top", 0, Dir::Enum_Verticle, -2, "axxbxxcxx", "cxxaxxbxx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because ShiftLine changes the cells in place through the span.
        std::string cells = c.before;
        EXPECT_TRUE(core::ShiftLine(std::span<char>(cells), 3, c.index, c.dir, c.offset));
        EXPECT_EQ(cells, c.after);
    }
}

TEST(LinePermutation, RefusesMovesThatDoNotApply) {
    struct Case {
        const char* name;
        int n, index;
        Dir dir;
        int offset;
    };
    const Case cases[] = {
        {"offset 0", 3, 4, Dir::Enum_Horizontal, 0},
        {"offset N", 3, 4, Dir::Enum_Verticle, 3},
        {"offset -N", 3, 4, Dir::Enum_Horizontal, -3},
        {"offset beyond N", 4, 4, Dir::Enum_Verticle, 7},
        {"no direction", 3, 4, Dir::Enum_None, 2},
        {"direction out of range", 3, 4, static_cast<Dir>(3), 1},
        {"index below the board", 3, -1, Dir::Enum_Horizontal, 1},
        {"index past the board", 3, 9, Dir::Enum_Verticle, 1},
        {"list of another size", 4, 0, Dir::Enum_Horizontal, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nine cells whatever c.n says, which is how n = 4 gives a list of another size: that side
        // needs 16.
        std::vector<int> cells = Board::Solved(3).mCells;
        EXPECT_FALSE(core::ShiftLine(std::span<int>(cells), c.n, c.index, c.dir, c.offset));
        // A refused move must not have touched a single cell.
        EXPECT_EQ(cells, Board::Solved(3).mCells);
    }
}

TEST(Board, MovesUndoAndWrapAround) {
    for (int n = Board::kMinSize; n <= Board::kMaxSize; ++n) {
        SCOPED_TRACE(n);
        for (Dir dir : {Dir::Enum_Horizontal, Dir::Enum_Verticle}) {
            Board board = Board::Solved(n);
            // Index n + 1 is column 1, row 1, so the same cell serves for a row and for a column
            // move.
            ASSERT_TRUE(board.ApplyMove(n + 1, dir, 1));
            EXPECT_FALSE(board.IsWhole());
            ASSERT_TRUE(board.ApplyMove(n + 1, dir, -1));
            EXPECT_TRUE(board.IsWhole());
            for (int k = 0; k < n; ++k) board.ApplyMove(n * n - 1, dir, 1);
            EXPECT_TRUE(board.IsWhole()) << "N moves of +1 are a full turn";
            // n - 1 and then 1 add up to n, a full turn, so the line is back where it began.
            board.ApplyMove(0, dir, n - 1);
            board.ApplyMove(0, dir, 1);
            EXPECT_TRUE(board.IsWhole());
        }
    }
}

TEST(Board, WinTestAndFind) {
    // A default board counts as solved.
    EXPECT_TRUE(Board{}.IsWhole());
    Board board = Board::Solved(4);
    EXPECT_TRUE(board.IsWhole());
    std::swap(board.mCells[15], board.mCells[14]);
    EXPECT_FALSE(board.IsWhole());
    // Find takes a value and gives the index of the cell that holds it. After the swap, 15 is in
    // cell 14; 16 is on no cell of a 4x4 board and gives -1.
    EXPECT_EQ(board.Find(15), 14);
    EXPECT_EQ(board.Find(0), 0);
    EXPECT_EQ(board.Find(16), -1);
}

TEST(Board, FromListAcceptsOnlyPermutationsOfSquareSizes) {
    struct Case {
        const char* name;
        std::vector<int> cells;
        std::string error;  // empty: accepted
    };
    // The number of cells is judged first: 100 zeros are refused for their count, not for
    // repeating. After that the message names the offending cell and its value, as in cell 8
    // repeating the 7 of cell 7.
    const Case cases[] = {
        {"3x3", {2, 0, 1, 3, 4, 5, 6, 7, 8}, ""},
        {"empty", {}, "0 cells is not a square board of 3x3 to 9x9"},
        {"2x2", {0, 1, 2, 3}, "4 cells is not a square board of 3x3 to 9x9"},
        {"not square", {0, 1, 2, 3, 4, 5, 6, 7}, "8 cells is not a square board of 3x3 to 9x9"},
        {"10x10", std::vector<int>(100, 0), "100 cells is not a square board of 3x3 to 9x9"},
        {"repeat", {0, 1, 2, 3, 4, 5, 6, 7, 7}, "cell 8 repeats 7"},
        {"too high", {0, 1, 2, 3, 4, 5, 6, 7, 9}, "cell 8 holds 9, outside 0..8"},
        {"negative", {-1, 1, 2, 3, 4, 5, 6, 7, 8}, "cell 0 holds -1, outside 0..8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto board = Board::FromList(c.cells);
        EXPECT_EQ(board.ok(), c.error.empty());
        EXPECT_EQ(board.error(), c.error);
        if (board) {
            EXPECT_EQ(board->mCells, c.cells);
        }
    }
    // 81 cells, the largest list that is accepted.
    const auto nine = Board::FromList(Board::Solved(9).mCells);
    ASSERT_TRUE(nine);
    EXPECT_EQ(nine->mSize, 9);
}

TEST(StandardPosition, CentresOfCellsAndTheSlotsBeside) {
    struct Case {
        int n;
        float w;
        int column, row;
        engine::Vector2 at;
    };
    // The board is centred on the origin and w is the width of one cell, so a coordinate is (index
    // - (n - 1) / 2) * w. For n = 4 and w = 100, column 1 gives (1 - 1.5) * 100 = -50. Columns -1
    // and 4 are not clamped: they give -250 and 250, one cell outside the board.
    const Case cases[] = {
        {4, 100, 1, 1, {-50, -50}},    {4, 100, 0, 0, {-150, -150}}, {4, 100, 3, 3, {150, 150}},
        {4, 100, -1, 0, {-250, -150}}, {4, 100, 4, 0, {250, -150}},  {3, 300, 1, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::StandardPosition(c.n, c.w, c.column, c.row), c.at)
            << c.n << " " << c.column << "," << c.row;
    }
}

}  // namespace
