// The solver tasks: the board, a pure strategy, the playback of its answer.
#include <vector>

#include "core/Board.h"
#include "engine/io/Log.h"
#include "play/GameLogicBase.h"
#include "solver/ColumnSolver.h"
#include "solver/PreciseSolver.h"
#include "solver/SmartSolver.h"

// The pointer is to the live mBoard, not a copy. With mColumnCount at 4 and a board of size 3, the
// sizes differ, so the error is logged and null returned.
const core::Board* GameLogicBase::BoardToSolve(std::string_view task) const {
    if (mBoard.mSize >= core::Board::kMinSize && mBoard.mSize == mColumnCount) return &mBoard;
    engine::Log::Error(std::string(task) + ": no board is built for a side of " + std::to_string(mColumnCount));
    return nullptr;
}

void GameLogicBase::SolveAndPlay(solver::Strategy strategy, std::string_view task) {
    // Tested when the task gets here, after any frame it waited, since the game may have become
    // busy since the press.
    if (!IsOperationOpen()) return;
    if (const core::Board* board = BoardToSolve(task)) PlayHint(strategy(*board));
}

void GameLogicBase::PlayHint(solver::Hint hint) {
    for (const solver::LogLine& line : hint.log) {
        if (line.error) {
            engine::Log::Error(line.text);
        } else {
            engine::Log::Info(line.text);
        }
    }
    // Recorded like the player's own moves, so undo can take a hint back.
    if (hint.solution) OnSolutionFound(std::move(*hint.solution), MoveOprerationType::Enum_AddMove);
}

engine::Task GameLogicBase::HintSmart() {
    // The board is read only after this wait, so the solver sees it as it stands in the later
    // frame.
    co_await engine::NextFrame();
    SolveAndPlay(solver::SolveSmart, "HintSmart");
}

// Its first run does all the work.
engine::Task GameLogicBase::HintPreciselyMode() {
    SolveAndPlay(solver::SolvePrecise, "HintPreciselyMode");
    co_return;
}

engine::Task GameLogicBase::HintQuicklyColToCol() {
    co_await engine::NextFrame();
    SolveAndPlay(solver::SolveColumns, "HintQuicklyColToCol");
}
