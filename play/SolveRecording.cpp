// A won game as a line of the solves file and its replay, the same for every mode that keeps them.
#include <algorithm>

#include "core/TimeString.h"
#include "engine/io/Log.h"
#include "play/GameLogicBase.h"
#include "shell/ReplayStore.h"
#include "shell/SolveLog.h"

void GameLogicBase::BeginReplay() {
    replay_ = {};
    recordingReplay_ = !mIsTesting && mBoard.mSize >= core::Board::kMinSize;
    if (!recordingReplay_) return;
    const std::vector<core::Move>& history = mLevelData.mUserMoveList;
    const std::size_t shuffle = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0, mLevelData.mDisruptMoveCount)),
                                                        0, history.size());
    core::Board start = core::Board::Solved(mBoard.mSize);
    for (std::size_t k = 0; k < shuffle; ++k) start.ApplyMove(history[k].mIndex, history[k].mDir, history[k].mOffset);
    core::Replay replay;
    replay.start = start;
    const std::int64_t resumedAt = core::ClockTenths(mLevelData.mTimeSaved);
    for (std::size_t k = shuffle; k < history.size(); ++k) {
        if (start.ApplyMove(history[k].mIndex, history[k].mDir, history[k].mOffset)) {
            replay.moves.push_back({resumedAt, history[k]});
        }
    }
    if (start == mBoard) {
        replay_ = std::move(replay);
    } else {
        // A saved history that does not lead to the board: its replay starts from the board.
        engine::Log::Error("replays: the saved moves do not lead to the board; the replay starts from it");
        replay_.start = mBoard;
    }
}

void GameLogicBase::RecordSolve() {
    // The self-test's wins are the solver's, and a shuffle that left the picture whole
    // was no game.
    if (mIsTesting || PlayerMoveCount() == 0) return;
    std::optional<SolveSource> source = SolveSourceOfLevel();
    if (!source) return;
    shell::SolveRecord record;
    record.when = shell::UtcTimestampNow();
    record.mode = source->mode;
    record.size = mColumnCount;
    record.picture = std::move(source->picture);
    record.moves = PlayerMoveCount();
    record.tenths = core::ClockTenths(mLevelData.mTimeSaved);
    record.hints = hintsUsed_;
    record.undos = undosUsed_;
    record.hinted = hintsUsed_ > 0;
    if (recordingReplay_) {
        recordingReplay_ = false;
        replay_.mode = std::string(shell::SolveModeName(record.mode));
        replay_.picture = record.picture;
        if (const engine::Status whole = core::CheckReplayRestores(replay_); !whole) {
            engine::Log::Error("replays: the solve's replay is not kept: " + whole.error());
        } else if (std::optional<std::string> name = shell::StoreReplay(replay_, record.when)) {
            record.replay = std::move(*name);
        }
    }
    shell::AppendSolve(record);
}
