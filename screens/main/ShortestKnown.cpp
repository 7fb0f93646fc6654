/*
 * Finds how few moves are known to solve a level's starting board. The search object rebuilds that
 * board from the shuffle, takes the shuffle undone as a first answer, and starts a task that looks
 * for a shorter one. The task steps its search once a frame and hands the plan to a callback,
 * which lowers the count and passes the plan on to the owner's hints.
 */
#include "screens/main/ShortestKnown.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <span>
#include <string>

#include "engine/io/Log.h"
#include "play/FewestSlices.h"
#include "solver/FewestSolver.h"
#include "solver/LineMoves.h"
#include "solver/RowCycles.h"

engine::Task PlanShortestKnown(core::Board start, solver::MoveList known, bool inSlices,
                               std::function<void(solver::MoveList)> done) {
    if (start.IsWhole()) {
        done({});
        co_return;
    }
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    const solver::SearchBudget budget{solver::HintNodeBudget(start.mSize), cancel.get()};
    play::FewestOffFrame search(start, budget, cancel, inSlices, std::move(known));
    // Declared after the search, so it is destroyed first, also when the task is stopped while
    // waiting for a frame.
    const play::CancelOnExit guard{cancel};
    while (!search.Step()) co_await engine::NextFrame();
    solver::FewestPlan plan = search.TakePlan();
    // Without a plan the callback is not called, so the count from the undone shuffle stands and
    // planned() stays false.
    if (plan.cancelled || plan.moves.empty()) co_return;
    engine::Log::Info("shortest known: " + std::to_string(plan.moves.size()) + " moves in " +
                      std::to_string(plan.nodes) + " search nodes");
    done(std::move(plan.moves));
}

void ShortestKnownSearch::Start(GameLogicBase& owner, int size, const core::LevelData& level, bool inSlices) {
    // The count is bounded to the list: 25 with 20 moves stored gives 20, and -3 gives 0. The max
    // comes before the cast, as a negative number would turn into a huge unsigned one and select
    // the whole list.
    const auto shuffle = std::span(level.mUserMoveList)
                             .first(std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0, level.mDisruptMoveCount)),
                                                            0, level.mUserMoveList.size()));
    core::Board start = core::Board::Solved(size);
    for (const core::Move& move : shuffle) start.ApplyMove(move.mIndex, move.mDir, move.mOffset);
    solver::MoveList back = solver::RouteBack(shuffle);
    moves_ = static_cast<int>(solver::Merged(size, back).size());
    planned_ = false;
    // The callback holds this object and the owner by address, so both must outlive the task. An
    // already whole board reports an empty plan, which sets the count to 0.
    owner.StartTask(PlanShortestKnown(start, std::move(back), inSlices, [this, &owner, start](solver::MoveList moves) {
        moves_ = std::min(moves_, static_cast<int>(moves.size()));
        planned_ = true;
        // No second search for a fewest-moves hint on the same board.
        if (!moves.empty()) owner.Hints().KeepPlan(start, std::move(moves));
    }));
}
