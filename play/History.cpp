// The move history: recording, dropping the last player move, and undo by playing the inverse move.
#include "core/LinePermutation.h"
#include "engine/io/Log.h"
#include "play/GameLogicBase.h"

void GameLogicBase::AddMove(core::Move move) {
    mLevelData.mUserMoveList.push_back(move);
}

void GameLogicBase::RemoveLastMove() {
    // Shuffle moves at the front are never taken back.
    if (static_cast<int>(mLevelData.mUserMoveList.size()) > mLevelData.mDisruptMoveCount) {
        mLevelData.mUserMoveList.pop_back();
    }
}

void GameLogicBase::UndoMove() {
    // Nothing to undo starts no clock.
    if (static_cast<int>(mLevelData.mUserMoveList.size()) <= mLevelData.mDisruptMoveCount) return;
    if (!TryBeginOperation()) return;

    core::Move& last = mLevelData.mUserMoveList.back();
    const int n = mColumnCount;
    if (!core::IsMoveOnBoard(n, last.mIndex, last.mDir, last.mOffset, mBlockList.size())) {
        // Only a damaged saved level holds such a move; playing it back would change
        // nothing and leave it on top of the history for good.
        engine::Log::Error("UndoMove: dropping a recorded move that cannot be played back: " + last.ToMoveString());
        RemoveLastMove();
        UpdateMoveText();
        return;
    }
    redo_.push_back(last);
    // Turned round in place: the playback's Move drops it from the record.
    last.mOffset = -last.mOffset;
    StartTask(PlayMoves({last}, MoveOprerationType::Enum_UndoMove));
}

void GameLogicBase::RedoMove() {
    if (redo_.empty()) return;
    const core::Move move = redo_.back();
    redoing_ = true;  // the move it records does not end the redo list
    const bool played = PlayLineMove(move.mIndex, move.mDir, move.mOffset);
    redoing_ = false;
    if (!played) return;
    redo_.pop_back();
    UpdateMoveText();
}
