#pragma once

#include <cstdint>
#include <vector>

#include "core/Move.h"
#include "engine/random/Random.h"

namespace core {

// The N² scramble moves the campaign and practice mode draw: per move an index in
// [0, N²), a direction 1 (row) or 2 (column), an offset in [1, N). The draws come in
// that order from `random`, so a seeded generator reproduces a level's board.
std::vector<Move> RandomShuffleMoves(int n, engine::Random& random);
// The same from a generator of its own seeded with `seed`: a level's or a puzzle code's board.
std::vector<Move> ShuffleFromSeed(int n, std::int32_t seed);

}  // namespace core
