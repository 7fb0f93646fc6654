#pragma once

#include <optional>
#include <utility>

#include "core/Board.h"
#include "solver/LineMoves.h"

namespace solver {

// Moves of one line with only moves of parallel lines between them merged into one (those
// commute), moves that cancel dropped.
MoveList Merged(int n, const MoveList& moves);

// When every misplaced block is in one row: that row's shift and 3-cycles, each cycle
// seven moves that borrow a cell of the row above and give it back. Consecutive cycles
// through one column share its moves. Nothing when the misplaced blocks are not one row's
// or their order cannot be reached that way (an odd one on an even side).
std::optional<MoveList> FinishRow(const core::Board& board);

// The first row and column (row, column) that hold every misplaced block, if any.
std::optional<std::pair<int, int>> FrameOf(const core::Board& board);

// When every misplaced block is in one row and one column: the column's blocks gathered
// through the row, two moves each, then the row as above.
std::optional<MoveList> FinishFrame(const core::Board& board);

}  // namespace solver
