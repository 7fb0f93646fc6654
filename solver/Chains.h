#pragma once

#include <array>
#include <cstddef>

#include "core/Board.h"

namespace solver {

// Blocks of one line that already stand in their home line with the same cyclic
// offset, so that one move of the line puts all of them home: list indices in line order.
struct Chain {
    std::array<int, core::Board::kMaxSize> members{};
    int size = 0;

    bool Empty() const { return size == 0; }
    int First() const { return members[0]; }
    bool Contains(int index) const;
};

// Offsets agree when they are equal modulo n.
bool OffsetsAgree(int a, int b, int n);

// The chain of column c: its blocks with home column c and a home row below the last.
Chain ColumnChain(const core::Board& board, int column);
// The chain of row r: its blocks with home row r.
Chain RowChain(const core::Board& board, int row);

// Whether the chain's blocks are home (the first member is).
bool ColumnChainAligned(const core::Board& board, const Chain& chain);
bool RowChainAligned(const core::Board& board, const Chain& chain);

}  // namespace solver
