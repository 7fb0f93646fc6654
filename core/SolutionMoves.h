#pragma once

#include <vector>

#include "core/Board.h"
#include "core/Move.h"
#include "core/Step.h"

namespace core {

// The line moves a solution plays, in order, as playback reads it: each step starts at
// its cell, the cell advances by every move vector without wrapping, and a vector
// (x, 0) with x != 0 shifts that cell's row by x, any other (0, y) its column by y.
std::vector<Move> SolutionMoves(int n, const Solution& solution);

// Plays a solution on a board; true when any of its moves had a non-zero offset (the
// playback's "a hint was given").
bool ApplySolution(Board& board, const Solution& solution);

}  // namespace core
