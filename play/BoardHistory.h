#pragma once

#include <vector>

#include "core/Board.h"
#include "core/LevelData.h"
#include "core/Move.h"
#include "play/GameStatus.h"

namespace play {

// The board and the record of the moves that made it. A move applies to the board through
// its one shift and is recorded, or takes the last recorded move back; an undone move is
// kept for a redo until a new move is made. It knows nothing of the scene: the caller's
// block objects follow the moves it reports applied.
class BoardHistory {
public:
    // Both are the controller's own fields, which outlive this.
    BoardHistory(core::Board& board, core::LevelData& record) : board_(board), record_(record) {}

    // Applies the move to the board and then, by `opr`, records it (a new move ends the
    // redo list) or drops the last player move; false, with nothing changed, when the
    // board cannot take it.
    bool Apply(const core::Move& move, MoveOprerationType opr);
    void Add(const core::Move& move) { record_.mUserMoveList.push_back(move); }
    // Drops the last recorded move unless it is part of the shuffle.
    void RemoveLast();
    // Recorded moves after the shuffle, never negative.
    int PlayerMoveCount() const;

    // Kept for a redo, the latest last.
    void KeepForRedo(const core::Move& move) { redo_.push_back(move); }
    bool CanRedo() const { return !redo_.empty(); }
    const core::Move& NextRedo() const { return redo_.back(); }
    // The next redo is played as a move of its own, which ends no redo list.
    void BeginRedo() { redoing_ = true; }
    void EndRedo(bool played);
    void ForgetRedo() { redo_.clear(); }

private:
    core::Board& board_;
    core::LevelData& record_;
    std::vector<core::Move> redo_;
    bool redoing_ = false;
};

}  // namespace play
