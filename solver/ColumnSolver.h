#pragma once

#include "core/Board.h"
#include "solver/Hint.h"

namespace solver {

// Completes the columns in order: column 0 cell by cell from the bottom, every later
// column as a stack of its blocks in home-row order that grows by one block per call,
// carried in along the last row; then the last row as the smart strategy finishes it.
// A board that is not a permutation of its size gets an error line.
Hint SolveColumns(const core::Board& board);

}  // namespace solver
