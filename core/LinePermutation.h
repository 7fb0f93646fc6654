#pragma once

#include <cstddef>
#include <span>
#include <utility>

#include "core/BlockMoveDirection.h"

namespace core {

// A move shifts something only along a row or a column, by a non-zero offset shorter
// than the line.
constexpr bool IsApplicableMove(int n, BlockMoveDirection dir, int offset) {
    const bool line = dir == BlockMoveDirection::Enum_Horizontal || dir == BlockMoveDirection::Enum_Verticle;
    return line && offset != 0 && offset < n && -offset < n;
}

// A move that the board list of `size` cells can take: applicable, and through a cell
// of the board.
constexpr bool IsMoveOnBoard(int n, int index, BlockMoveDirection dir, int offset, std::size_t size) {
    return IsApplicableMove(n, dir, offset) && n > 0 && index >= 0 && index < n * n &&
           size == static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
}

// The one cyclic line shift of the board list (n·n cells, index = row·n + column).
// The line through `index` moves `offset` places towards higher indices, wrapping:
// row r: new[r·n + k] = old[r·n + (k − offset) mod n]; column c likewise with stride n.
// Moves that are not applicable, an index outside the board or a list of another size
// change nothing and give false.
template <class T>
bool ShiftLine(std::span<T> cells, int n, int index, BlockMoveDirection dir, int offset) {
    if (!IsMoveOnBoard(n, index, dir, offset, cells.size())) return false;
    const bool row = dir == BlockMoveDirection::Enum_Horizontal;
    const int first = row ? index / n * n : index % n;
    const int stride = row ? 1 : n;
    const auto at = [&](int k) -> T& { return cells[static_cast<std::size_t>(first + k * stride)]; };
    // A rotation by three reversals: only swaps, so it serves any element type.
    const auto reverse = [&](int from, int to) {
        for (--to; from < to; ++from, --to) std::swap(at(from), at(to));
    };
    const int shift = ((offset % n) + n) % n;
    reverse(0, n);
    reverse(0, shift);
    reverse(shift, n);
    return true;
}

}  // namespace core
