#pragma once

#include <cstdint>
#include <vector>

#include "core/Board.h"
#include "solver/LineMoves.h"

namespace solver {

// Every 3x3 board line moves reach, with its distance to the whole picture, from a
// breadth-first search made at first use.
class ThreeTable {
public:
    static constexpr int kUnreached = 0xff;

    // The one the game shares, built at its first use.
    static const ThreeTable& Get();
    // A table of its own, built now (about 100 ms).
    ThreeTable();

    // The fewest moves that restore it; kUnreached for a board no moves reach.
    int Distance(const core::Board& board) const;
    // A shortest solution: each move steps one closer.
    MoveList ShortestMoves(const core::Board& board) const;

    int Reachable() const { return reachable_; }
    double BuildMilliseconds() const { return build_ms_; }
    // Indexed by the rank of the board's permutation (0..9!−1).
    const std::vector<std::uint8_t>& Distances() const { return distance_; }

private:
    std::vector<std::uint8_t> distance_;
    int reachable_ = 0;
    double build_ms_ = 0;
};

}  // namespace solver
