#pragma once

#include "core/Board.h"
#include "solver/Hint.h"

namespace solver {

// Works on the permutation of the misplaced blocks: a whole-line rotation is undone in
// one move, two misplaced cells get their own patterns, and anything else gets one
// 3-cycle that brings home the block belonging at the first misplaced cell while every
// other block stays put (or, with no cell in place on the lines it needs, a plain line
// move). A board that is not a permutation of its size gets an error line.
Hint SolvePrecise(const core::Board& board);

}  // namespace solver
