// The smart hint: the board as a value, the pure solver, the playback of its answer.
#include <vector>

#include "core/Board.h"
#include "engine/io/Log.h"
#include "play/GameLogicBase.h"
#include "play/HomeIndex.h"
#include "shell/Game.h"
#include "solver/SmartSolver.h"

engine::Task GameLogicBase::HintSmart() {
    co_await engine::NextFrame();
    // A level rebuild or a playback may have begun during the frame's wait, so readiness and the
    // lock are tested after it.
    if (!Game::mIsReady || mOprLocked) co_return;

    std::vector<int> cells;
    cells.reserve(mBlockList.size());
    // A missing block becomes -1 instead of being left out, so the cells after it keep their
    // index.
    for (const ObjectRef& block : mBlockList) cells.push_back(block ? HomeIndexOfName(block->name()) : -1);
    engine::Result<core::Board> board = core::Board::FromList(cells);
    // A square list can still have the wrong side: 16 cells make a side of 4, which is refused
    // while mColumnCount is 5.
    if (board && board->mSize != mColumnCount) {
        board = engine::Error{"it holds " + std::to_string(cells.size()) + " blocks for a side of " +
                              std::to_string(mColumnCount)};
    }
    if (!board) {
        engine::Log::Error("HintSmart: the board cannot be read: " + board.error());
        co_return;
    }

    solver::Hint hint = solver::SolveSmart(*board);
    for (const solver::LogLine& line : hint.log) {
        if (line.error) {
            engine::Log::Error(line.text);
        } else {
            engine::Log::Info(line.text);
        }
    }
    if (hint.solution) OnSolutionFound(std::move(*hint.solution), MoveOprerationType::Enum_AddMove);
}
