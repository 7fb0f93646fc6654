#pragma once

#include <vector>

#include "core/Move.h"
#include "engine/random/Random.h"

namespace core {

// The N² scramble moves the campaign and practice mode draw: per move an index in
// [0, N²), a direction 1 (row) or 2 (column), an offset in [1, N). The draws come in
// that order from `random`, so a seeded generator reproduces a level's board.
std::vector<Move> RandomShuffleMoves(int n, engine::Random& random);

}  // namespace core
