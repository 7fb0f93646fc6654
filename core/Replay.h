#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Board.h"
#include "core/Move.h"
#include "engine/base/Result.h"

namespace core {

// One line shift of a won game and the clock's time when it was made.
struct ReplayMove {
    std::int64_t tenths = 0;  // of a second on the game's clock
    Move move;
    bool operator==(const ReplayMove&) const = default;
};

// A won game as it was played: the board as shuffled and every shift after it, undos
// and hints included, so that the moves in order leave the picture whole.
struct Replay {
    static constexpr int kVersion = 1;
    // Far beyond any real game: a file with more was not written by the game.
    static constexpr std::size_t kMostMoves = 100000;
    static constexpr std::size_t kLargestText = 4u << 20;

    std::string mode;     // "campaign", "practice" or "daily"
    std::string picture;  // as the solves file names it: "picture-N" or "gallery-XXXXXXXX"
    Board start;
    std::vector<ReplayMove> moves;

    // The clock's time at the last move.
    std::int64_t LastTenths() const { return moves.empty() ? 0 : moves.back().tenths; }
    bool operator==(const Replay&) const = default;
};

std::string FormatReplay(const Replay& replay);
// Refuses, naming the line and what is wrong, anything FormatReplay would not write.
engine::Result<Replay> ParseReplay(std::string_view text);
// The board after the first `count` moves (all of them when there are fewer).
Board BoardAfter(const Replay& replay, std::size_t count);
// An error saying where the picture is still broken when the moves do not make it whole.
engine::Status CheckReplayRestores(const Replay& replay);

}  // namespace core
