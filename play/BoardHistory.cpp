#include "play/BoardHistory.h"

#include <algorithm>

namespace play {

bool BoardHistory::Apply(const core::Move& move, MoveOprerationType opr) {
    // A move the board cannot take is not recorded either, so the history stays the board's.
    if (!board_.ApplyMove(move.mIndex, move.mDir, move.mOffset)) return false;
    if (opr == MoveOprerationType::Enum_UndoMove) {
        RemoveLast();
    } else if (opr == MoveOprerationType::Enum_AddMove) {
        if (!redoing_) redo_.clear();  // a new move: what was undone is gone
        Add(move);
    }
    return true;
}

void BoardHistory::RemoveLast() {
    // Shuffle moves at the front are never taken back.
    if (static_cast<int>(record_.mUserMoveList.size()) > record_.mDisruptMoveCount) record_.mUserMoveList.pop_back();
}

int BoardHistory::PlayerMoveCount() const {
    // Never negative, even for a record whose history was cleared under its shuffle count.
    return std::max(0, static_cast<int>(record_.mUserMoveList.size()) - record_.mDisruptMoveCount);
}

void BoardHistory::EndRedo(bool played) {
    redoing_ = false;
    if (played) redo_.pop_back();
}

}  // namespace play
