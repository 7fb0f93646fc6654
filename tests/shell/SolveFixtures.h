#pragma once

#include <cstdint>
#include <string>

#include "shell/SolveLog.h"

// One solve of the given size, time, moves and hints, in practice on picture 3.
inline shell::SolveRecord Solve(int size, std::int64_t tenths, int moves = 30, int hints = 0) {
    shell::SolveRecord r;
    r.when = "2026-12-24T11:48:09Z";
    r.mode = shell::SolveMode::Practice;
    r.size = size;
    r.picture = "picture-3";
    r.moves = moves;
    r.tenths = tenths;
    r.hints = hints;
    r.hinted = hints > 0;
    return r;
}

// Appends `count` solves to the solves file, spread over the sizes 3x3 to 7x7 (most on the
// small boards, as a player plays them), with times that scatter round a size's own pace
// and a hint now and then; the same every run.
inline void SeedSolves(int count) {
    std::uint32_t state = 12345u;
    const auto next = [&state](std::uint32_t range) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % range;
    };
    for (int i = 0; i < count; ++i) {
        shell::SolveRecord r;
        const int slot = i % 10;
        r.size = slot < 4 ? 3 : slot < 7 ? 4 : slot < 9 ? 5 : (i % 20 == 9 ? 6 : 7);
        r.mode = i % 3 == 0 ? shell::SolveMode::Campaign : shell::SolveMode::Practice;
        r.when = "2026-12-" + std::to_string(10 + i / 6) + "T1" + std::to_string(i % 10) + ":2" +
                 std::to_string(i % 6) + ":00Z";
        r.picture = "picture-" + std::to_string(1 + i % 30);
        const std::int64_t pace = 50LL * r.size * r.size;  // tenths
        r.tenths = pace / 2 + static_cast<std::int64_t>(next(static_cast<std::uint32_t>(pace)));
        r.moves = r.size * r.size + static_cast<int>(next(static_cast<std::uint32_t>(4 * r.size * r.size)));
        r.hints = i % 7 == 3 ? 1 + static_cast<int>(next(3)) : 0;
        r.hinted = r.hints > 0;
        r.undos = static_cast<int>(next(4));
        shell::AppendSolve(r);
    }
}
