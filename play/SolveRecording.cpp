// A won game as a line of the solves file, the same for every mode that keeps them.
#include "core/TimeString.h"
#include "play/GameLogicBase.h"
#include "shell/SolveLog.h"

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
    shell::AppendSolve(record);
}
