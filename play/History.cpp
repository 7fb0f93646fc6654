// The move history: recording, dropping the last player move, and undo by playing the inverse move.
#include "core/LinePermutation.h"
#include "engine/io/Log.h"
#include "play/GameLogicBase.h"

void GameLogicBase::AddMove(core::Move move) {
    history_.Add(move);
}

void GameLogicBase::RemoveLastMove() {
    history_.RemoveLast();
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
    history_.KeepForRedo(last);
    // Turned round in place: the playback's Move drops it from the record.
    last.mOffset = -last.mOffset;
    StartTask(PlayMoves({last}, MoveOprerationType::Enum_UndoMove));
}

void GameLogicBase::RedoMove() {
    if (!history_.CanRedo()) return;
    const core::Move move = history_.NextRedo();
    history_.BeginRedo();
    const bool played = PlayLineMove(move.mIndex, move.mDir, move.mOffset);
    history_.EndRedo(played);
    if (played) UpdateMoveText();
}
