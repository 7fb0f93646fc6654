#pragma once

#include <cstdint>

namespace core {

// What the win panel shows for one finished level; never stored.
struct WinInfo {
    std::int32_t mLevel = 0;
    std::int32_t mMoves = 0;
    float mTimeCost = 0.0f;
    bool mMoveNewRecord = false;
    bool mTimeNewRecord = false;
    std::int32_t mBonus = 0;
    std::int32_t mMyHintsLastSaved = 0;  // hints before the bonus
    std::int32_t mMyHintsNow = 0;        // hints after it
};

}  // namespace core
