#pragma once

#include <cstdint>
#include <optional>

#include "core/Board.h"
#include "solver/LineMoves.h"

namespace solver {

// Sides on which ShortestFrame searches.
inline constexpr int kFrameSearchMin = 5, kFrameSearchMax = 7;

// The fewest moves of row `row` and column `column` that restore a board whose misplaced
// blocks all lie in that row and column: a depth-first search from the board, one move
// deeper at a time, meets a table of the frames near whole (made once per side). Spends
// at most `nodes` search nodes, taking off what it spent; nothing when they run out or
// on other sides.
std::optional<MoveList> ShortestFrame(const core::Board& board, int row, int column, std::int64_t& nodes);

}  // namespace solver
