#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2Int.h"

namespace core {

// The moves that bring one block home. A move (x, 0) with x != 0 shifts a row by x,
// otherwise (0, y) shifts a column by y; the tracked cell moves with its line.
struct Step {
    std::int32_t mIndex = 0;  // chosen by the producer; playback ignores it
    engine::Vector2Int mPos;  // x = column, y = row of the first move's cell
    std::vector<engine::Vector2Int> mMoveList;

    void Clear();
    // "[2,3]: (1, 0),(0, -2)," with the cell counted from 1.
    std::string ToStepString() const;
};

// Steps in playback order.
struct Solution {
    std::vector<Step> mStepList;

    void AddStep(Step step);
    // Every step's text followed by "; ".
    std::string ToSolutionString() const;
};

}  // namespace core
