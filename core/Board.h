#pragma once

#include <span>
#include <vector>

#include "core/BlockMoveDirection.h"
#include "engine/base/Result.h"

namespace core {

// The puzzle as a value: the home index of the block at every list index
// (row·N + column, row 0 at the bottom).
struct Board {
    static constexpr int kMinSize = 3;
    static constexpr int kMaxSize = 9;

    int mSize = 0;
    std::vector<int> mCells;

    static Board Solved(int n);
    // A board from its cells: N from the length, which must be N² with N in 3..9, and the
    // cells a permutation of 0..N²−1.
    static engine::Result<Board> FromList(std::span<const int> cells);
    // N for cells that make a board, by the same rules.
    static engine::Result<int> SizeOf(std::span<const int> cells);

    // Every block at home; an empty board counts as whole.
    bool IsWhole() const;
    // The list index of the block with this home index, or −1.
    int Find(int home) const;
    // The line move of the game; false (and nothing changed) when it does not apply.
    bool ApplyMove(int index, BlockMoveDirection dir, int offset);

    bool operator==(const Board&) const = default;
};

}  // namespace core
