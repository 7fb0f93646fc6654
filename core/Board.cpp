/*
 * Creates boards, validates cell lists and answers questions about a position. FromList relies on
 * SizeOf for the whole check and copies the cells only once that has passed, while moves go
 * through the shared ShiftLine, which edits the cells in place.
 */
#include "core/Board.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "core/LinePermutation.h"

namespace core {

Board Board::Solved(int n) {
    Board board{n, std::vector<int>(static_cast<std::size_t>(n * n))};
    std::iota(board.mCells.begin(), board.mCells.end(), 0);
    return board;
}

engine::Result<Board> Board::FromList(std::span<const int> cells) {
    auto n = SizeOf(cells);
    if (!n) return engine::Error{n.error()};
    return Board{*n, std::vector<int>(cells.begin(), cells.end())};
}

engine::Result<int> Board::SizeOf(std::span<const int> cells) {
    const auto fail = [](std::string why) { return engine::Error{std::move(why)}; };
    const int count = static_cast<int>(cells.size());
    // Stops at the first side whose square reaches the count: 16 cells give 4, while 10 also stop
    // at 4 and fail the next test because 16 is not 10. An empty list fails at 3, and 100 cells at
    // 9.
    int n = kMinSize;
    while (n < kMaxSize && n * n < count) ++n;
    if (n * n != count) return fail(std::to_string(count) + " cells is not a square board of 3x3 to 9x9");
    std::array<bool, kMaxSize * kMaxSize> seen{};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int home = cells[i];
        // Must precede the lookup in seen, which this value indexes.
        if (home < 0 || home >= count)
            return fail("cell " + std::to_string(i) + " holds " + std::to_string(home) + ", outside 0.." +
                        std::to_string(count - 1));
        // Without repeats, count values within 0..count-1 must be a permutation, so no search for
        // missing ones is needed.
        if (seen[static_cast<std::size_t>(home)])
            return fail("cell " + std::to_string(i) + " repeats " + std::to_string(home));
        seen[static_cast<std::size_t>(home)] = true;
    }
    return n;
}

bool Board::IsWhole() const {
    for (std::size_t p = 0; p < mCells.size(); ++p)
        if (mCells[p] != static_cast<int>(p)) return false;
    return true;
}

int Board::Find(int home) const {
    const auto it = std::find(mCells.begin(), mCells.end(), home);
    return it == mCells.end() ? -1 : static_cast<int>(it - mCells.begin());
}

bool Board::ApplyMove(int index, BlockMoveDirection dir, int offset) {
    return ShiftLine(std::span<int>(mCells), mSize, index, dir, offset);
}

}  // namespace core
