#pragma once

#include "core/Board.h"
#include "solver/Hint.h"

namespace solver {

// The next piece of work for the hint button: the picture is built column by column from
// chains, the last row serves as a conveyor, and is finished with 3-cycles (after a row
// shift where a single swap is left). Each call looks only at the board it is given; a
// board whose cells are not a permutation of its size gets an error line and no solution.
Hint SolveSmart(const core::Board& board);

}  // namespace solver
