// The solver tasks: the board as a value, a pure strategy, the playback of its answer.
#include <vector>

#include "core/Board.h"
#include "engine/io/Log.h"
#include "play/GameLogicBase.h"
#include "play/HomeIndex.h"
#include "shell/Game.h"
#include "solver/ColumnSolver.h"
#include "solver/PreciseSolver.h"
#include "solver/SmartSolver.h"

// Turns the scene's blocks into a value that a strategy can work on without touching them. A
// refusal is logged under the task's name and comes back as nullopt, so the caller needs no
// message of its own.
std::optional<core::Board> GameLogicBase::ReadBoard(std::string_view task) const {
    std::vector<int> cells;
    cells.reserve(mBlockList.size());
    for (const ObjectRef& block : mBlockList) cells.push_back(block ? HomeIndexOfName(block->name()) : -1);
    engine::Result<core::Board> board = core::Board::FromList(cells);
    // The side must agree with mColumnCount because playback uses that count to turn a solution's
    // cells into list indices, x + y * n.
    if (board && board->mSize != mColumnCount) {
        board = engine::Error{"it holds " + std::to_string(cells.size()) + " blocks for a side of " +
                              std::to_string(mColumnCount)};
    }
    if (!board) {
        engine::Log::Error(std::string(task) + ": the board cannot be read: " + board.error());
        return std::nullopt;
    }
    return *board;
}

// A task that waits a frame does so before this call, because the checks hold just for the moment
// the board is read.
void GameLogicBase::SolveAndPlay(solver::Strategy strategy, std::string_view task) {
    if (!Game::mIsReady || mOprLocked) return;
    if (const auto board = ReadBoard(task)) PlayHint(strategy(*board));
}

void GameLogicBase::PlayHint(solver::Hint hint) {
    for (const solver::LogLine& line : hint.log) {
        if (line.error) {
            engine::Log::Error(line.text);
        } else {
            engine::Log::Info(line.text);
        }
    }
    // Enum_AddMove records the played moves, so undo can take a hint back. Without a solution the
    // log lines are the whole result.
    if (hint.solution) OnSolutionFound(std::move(*hint.solution), MoveOprerationType::Enum_AddMove);
}

engine::Task GameLogicBase::HintSmart() {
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
