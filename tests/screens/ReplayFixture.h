#pragma once

#include <cstdint>
#include <vector>

#include "core/Replay.h"

// A won game of `moves` line shifts (an even number, at least twice `shuffle`) on an
// n×n board: shuffled by `shuffle` shifts, then wandering and back, then undoing the
// shuffle, a shift every 1.2 to 2.8 seconds. The same every run.
inline core::Replay LongReplay(int n, int moves, int shuffle, const char* picture = "picture-1") {
    std::uint32_t state = 2027u;
    const auto next = [&state](std::uint32_t range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % range);
    };
    const auto draw = [&] {
        const bool row = next(2) == 0;
        const int offset = 1 + next(static_cast<std::uint32_t>(n - 1));
        return core::Move{next(static_cast<std::uint32_t>(n * n)),
                          row ? core::BlockMoveDirection::Enum_Horizontal : core::BlockMoveDirection::Enum_Verticle,
                          next(2) == 0 ? offset : -offset};
    };
    const auto back = [](core::Move move) {
        move.mOffset = -move.mOffset;
        return move;
    };
    core::Replay replay;
    replay.mode = "practice";
    replay.picture = picture;
    replay.start = core::Board::Solved(n);
    std::vector<core::Move> scramble;
    for (int k = 0; k < shuffle; ++k) {
        scramble.push_back(draw());
        replay.start.ApplyMove(scramble.back().mIndex, scramble.back().mDir, scramble.back().mOffset);
    }
    std::vector<core::Move> wander;
    for (int k = 0; k < (moves - shuffle) / 2; ++k) wander.push_back(draw());
    std::vector<core::Move> played = wander;
    for (auto it = wander.rbegin(); it != wander.rend(); ++it) played.push_back(back(*it));
    for (auto it = scramble.rbegin(); it != scramble.rend(); ++it) played.push_back(back(*it));
    std::int64_t tenths = 0;
    for (const core::Move& move : played) {
        tenths += 12 + next(17);
        replay.moves.push_back({tenths, move});
    }
    return replay;
}
