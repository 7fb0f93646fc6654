// The scramble every mode shares: recorded silently at the front of a new history.
#include "core/RandomShuffle.h"
#include "play/GameLogicBase.h"

void GameLogicBase::ApplyDisrupt(core::LevelData record, std::span<const core::Move> moves) {
    mLevelData = std::move(record);
    for (const core::Move& move : moves) {
        Move(move.mIndex, move.mDir, move.mOffset, MoveOprerationType::Enum_AddMove, true);
    }
    mLevelData.mDisruptMoveCount = static_cast<std::int32_t>(mLevelData.mUserMoveList.size());
    UpdateMoveText();  // each Move counted the shuffle as the player's
    UpdateBlockListPositionsNow();
}

std::vector<core::Move> GameLogicBase::DrawRandomDisrupt(std::int32_t seed) {
    return core::ShuffleFromSeed(mColumnCount, seed);
}
