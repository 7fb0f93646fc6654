/*
 * Draws n² random line moves, either from the caller's generator or from a fresh one built from a
 * seed.
 */
#include "core/RandomShuffle.h"

namespace core {

std::vector<Move> RandomShuffleMoves(int n, engine::Random& random) {
    std::vector<Move> moves;
    if (n <= 0) return moves;
    const int count = n * n;
    moves.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int index = random.Range(0, count);
        // The upper bound is exclusive, giving 1 or 2, the stored values for row and column.
        const int dir = random.Range(1, 3);
        const int offset = random.Range(1, n) % n;
        moves.push_back(Move{index, static_cast<decltype(Move::mDir)>(dir), offset});
    }
    return moves;
}

std::vector<Move> ShuffleFromSeed(int n, std::int32_t seed) {
    engine::Random random(seed);
    return RandomShuffleMoves(n, random);
}

}  // namespace core
