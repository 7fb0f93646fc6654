#include "screens/main/ShortestKnown.h"

#include <atomic>
#include <memory>
#include <string>

#include "engine/io/Log.h"
#include "play/FewestSlices.h"
#include "solver/FewestSolver.h"

engine::Task PlanShortestKnown(core::Board start, solver::MoveList known, bool inSlices, std::function<void(int)> done) {
    if (start.IsWhole()) {
        done(0);
        co_return;
    }
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    const solver::SearchBudget budget{solver::HintNodeBudget(start.mSize), cancel.get()};
    play::FewestOffFrame search(start, budget, cancel, inSlices, std::move(known));
    const play::CancelOnExit guard{cancel};
    while (!search.Step()) co_await engine::NextFrame();
    const solver::FewestPlan plan = search.TakePlan();
    if (plan.cancelled || plan.moves.empty()) co_return;
    engine::Log::Info("shortest known: " + std::to_string(plan.moves.size()) + " moves in " +
                      std::to_string(plan.nodes) + " search nodes");
    done(static_cast<int>(plan.moves.size()));
}
