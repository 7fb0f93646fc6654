/*
 * Keeps a level's best results, replacing a record only with a positive, strictly lower value.
 */
#include "core/LevelData.h"

namespace core {

namespace {
constexpr float kShortestFirstTime = 0.1f;
}

void LevelData::ClearCachedData() {
    mUserMoveList.clear();
    mTimeSaved = 0.0f;
}

bool LevelData::TrySetBestMoves(std::int32_t moves) {
    if (moves <= 0) return false;
    if (mBestMoves > 0 && moves >= mBestMoves) return false;
    mBestMoves = moves;
    return true;
}

bool LevelData::TrySetBestTime(float time) {
    if (time <= 0.0f) return false;
    // The floor applies only while no record exists: a first 0.1 s is refused, 0.2 s is taken.
    const bool better = mBestTime > 0.0f ? time < mBestTime : time > kShortestFirstTime;
    if (better) mBestTime = time;
    return better;
}

}  // namespace core
