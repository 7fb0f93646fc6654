#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/Board.h"
#include "core/Move.h"
#include "core/Step.h"

namespace solver {

// A whole solution as line moves, and what a hint hands to playback.
using MoveList = std::vector<core::Move>;

// The moves of line `line` (rows 0..n−1, then columns n..2n−1) by `offset`.
core::Move LineMove(int n, int line, int offset);

// The moves as a solution of one step per move, for playback.
core::Solution SolutionOf(int n, std::span<const core::Move> moves);

// How many of the plan's first moves a hint plays: up to the first move after which a
// block comes home to stay for the rest of the plan, at least 1 and at most N.
std::size_t NextChunkLength(const core::Board& board, std::span<const core::Move> plan);

// The moves that take back `made`, the last first: from the board they led to, back to
// the one they started from.
MoveList RouteBack(std::span<const core::Move> made);

// The smart strategy's hints from this board to the whole picture, as moves; none when
// it stops short.
std::optional<MoveList> SmartMoves(const core::Board& board);

}  // namespace solver
