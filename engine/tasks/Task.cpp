/*
 * Runs coroutine tasks in step with the frame loop. Start runs a task to its first wait, and each
 * Resume pass runs those whose wait is over, both through Run. Stops and exceptions only set flags
 * on the shared root. Sweep then drops flagged or finished roots, which frees their coroutine
 * frames, but only while depth_ is 0.
 */
#include "engine/tasks/Task.h"

#include <algorithm>

#include "engine/io/Log.h"

namespace engine {

void Task::promise_type::unhandled_exception() {
    std::string what = "an unknown exception";
    try {
        throw;
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {
    }
    Log::Error("a task ended with an exception: " + what);
    // The first message is kept. The stop request set below also keeps final_suspend from resuming
    // an awaiting parent, so an exception in a child ends the whole task.
    if (root && root->exception->empty()) *root->exception = what;
    // The task counts as finished; its owner drops it on the next sweep.
    if (root) root->stopRequested = true;
}

namespace detail {

TaskRoot::~TaskRoot() {
    // Destroying the outermost frame destroys the awaited child tasks it holds.
    if (top) top.destroy();
}

bool TaskRoot::Ready() const {
    // A wait begun in frame 7 ends in frame 8 at the earliest, even WaitSeconds(0).
    if (time->frameCount() <= wait.frame) return false;
    switch (wait.kind) {
        case TaskWait::Kind::None:
        case TaskWait::Kind::NextFrame: return true;
        case TaskWait::Kind::Seconds: return time->Reached(wait.due);
        case TaskWait::Kind::Condition: return !wait.condition || wait.condition();
    }
    return true;
}

}  // namespace detail

TaskHandle TaskList::Start(Task task) {
    Task::Handle handle = task.Release();
    if (!handle) return {};
    auto root = std::make_shared<detail::TaskRoot>();
    root->top = handle;
    root->leaf = handle;
    root->time = time_;
    handle.promise().root = root.get();
    roots_.push_back(root);
    Run(root);
    if (depth_ == 0) Sweep();
    return TaskHandle(root);
}

void TaskList::Run(const std::shared_ptr<detail::TaskRoot>& root) {
    // Cleared before resuming, since the coroutine records its next wait while it runs.
    root->wait = {};
    root->running = true;
    ++depth_;
    do {
        root->handoff = false;
        root->leaf.resume();
    } while (root->handoff && !root->done);
    --depth_;
    root->running = false;
}

void TaskList::AddNeeds(FrameNeed& need) const {
    for (const auto& root : roots_) {
        if (root->done || root->stopRequested) continue;
        if (root->wait.kind == detail::TaskWait::Kind::Seconds) {
            need.NeedAt(root->wait.due);
        } else {
            need.NeedNext();
        }
    }
}

void TaskList::Resume() {
    // Tasks started while this pass runs have already run once; they wait for the next pass.
    const std::size_t count = roots_.size();
    // Conditions asked by Ready run at depth_ 0 and may stop tasks, shrinking roots_, so its size
    // is checked again.
    for (std::size_t i = 0; i < count && i < roots_.size(); ++i) {
        std::shared_ptr<detail::TaskRoot> root = roots_[i];
        if (root->done || root->stopRequested || !root->Ready()) continue;
        Run(root);
    }
    if (depth_ == 0) Sweep();
}

void TaskList::Stop(const TaskHandle& handle) {
    auto root = handle.root_.lock();
    if (!root) return;
    root->stopRequested = true;
    // A task stopping itself is still executing here; sweeping now would destroy its running
    // frame.
    if (depth_ == 0) Sweep();
}

void TaskList::StopAll() {
    for (auto& root : roots_) root->stopRequested = true;
    if (depth_ == 0) Sweep();
}

std::size_t TaskList::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(roots_.begin(), roots_.end(), [](const auto& root) {
        return !root->done && !root->stopRequested;
    }));
}

void TaskList::Sweep() {
    std::erase_if(roots_, [](const auto& root) { return root->done || root->stopRequested; });
}

}  // namespace engine
