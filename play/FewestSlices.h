#pragma once

#include <atomic>
#include <memory>
#include <optional>

#include "core/Board.h"
#include "engine/tasks/BackgroundJob.h"
#include "solver/FewestSolver.h"

namespace play {

// Raises the flag when a task ends early (a second press, the scene left), before the
// job's destructor waits for the worker: the search then stops within microseconds.
struct CancelOnExit {
    std::shared_ptr<std::atomic<bool>> flag;
    ~CancelOnExit() { flag->store(true); }
};

// The fewest-moves search beside the frames: on a worker thread that no frame waits for,
// or in slices between frames where there are no threads (or `inSlices` asks for them).
class FewestOffFrame {
public:
    // `known`: a solution to beat, if any.
    FewestOffFrame(const core::Board& board, const solver::SearchBudget& budget,
                   std::shared_ptr<std::atomic<bool>> cancel, bool inSlices, solver::MoveList known = {});
    // This frame's share; true once the search is done.
    bool Step();
    solver::FewestPlan TakePlan();

private:
    std::optional<engine::BackgroundJob<solver::FewestPlan>> job_;
    std::optional<solver::FewestSearch> slices_;
};

}  // namespace play
