#include "play/FewestSlices.h"

#include <chrono>
#include <utility>

namespace play {

FewestOffFrame::FewestOffFrame(const core::Board& board, const solver::SearchBudget& budget,
                               std::shared_ptr<std::atomic<bool>> cancel, bool inSlices, solver::MoveList known) {
    if (engine::kHasWorkerThreads && !inSlices)
        job_.emplace([board, budget, cancel = std::move(cancel), known = std::move(known)] {
            return solver::PlanFewest(board, budget, known);
        });
    else
        slices_.emplace(board, budget, known);
}

bool FewestOffFrame::Step() {
    if (job_) return job_->isDone();
    // A thousand nodes at a time (well under a millisecond here) until a few milliseconds
    // are gone, however fast the device. The plan does not depend on where the slices end.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(4);
    while (!slices_->Advance(1'000))
        if (std::chrono::steady_clock::now() >= end) return false;
    return true;
}

solver::FewestPlan FewestOffFrame::TakePlan() {
    return job_ ? std::move(job_->result()) : std::move(*slices_).Plan();
}

}  // namespace play
