// A replay on the board of a play scene: the board set at any move, and the moves slid
// in turn as the hints' playback slides them.
#include "play/GameLogicBase.h"

void GameLogicBase::ShowBoardNow(const core::Board& board) {
    if (board.mSize != mColumnCount || board.mCells.size() != mBlockList.size()) return;
    std::vector<ObjectRef> byHome(mBlockList.size());
    for (std::size_t p = 0; p < mBlockList.size(); ++p) {
        if (const int home = HomeAt(static_cast<int>(p)); home >= 0) byHome[static_cast<std::size_t>(home)] = mBlockList[p];
    }
    mBoard = board;
    for (std::size_t p = 0; p < mBlockList.size(); ++p) mBlockList[p] = byHome[static_cast<std::size_t>(board.mCells[p])];
    mCachedBlockOffset = 0;
    HideBackupBlockList();
    UpdateBlockListPositionsNow();
}

engine::Task GameLogicBase::PlayReplayMove(core::Move move, int frames) {
    if (frames > 0) co_await AnimateSolutionMove(move, frames);
    mCurBackupBlockIndex = 0;
    Move(move.mIndex, move.mDir, move.mOffset, MoveOprerationType::Enum_None, true);
    UpdateSingleRowOrColumnPosition(move.mIndex, move.mDir, true);
}
