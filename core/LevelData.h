#pragma once

#include <cstdint>
#include <vector>

#include "core/Move.h"

namespace core {

// The stored record of one level: its whole history (the shuffle first, then the
// player's moves), the time of this opening and the best records (0 = none yet).
struct LevelData {
    std::int32_t mLevelNumber = 0;
    std::vector<Move> mUserMoveList;
    float mTimeSaved = 0.0f;
    float mBestTime = 0.0f;
    std::int32_t mBestMoves = 0;
    std::int32_t mDisruptMoveCount = 0;  // shuffle moves at the front of mUserMoveList

    // Forgets the history and the time, keeps the records.
    void ClearCachedData();
    bool TrySetBestMoves(std::int32_t moves);
    // A first time of 0.1 s or less is not taken as a record.
    bool TrySetBestTime(float time);

    bool operator==(const LevelData&) const = default;
};

}  // namespace core
