#pragma once

#include <algorithm>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/time/Time.h"

namespace engine {

class TaskList;

// When some part of the world next needs a frame: the next one at the usual pace, the
// first one at or after a moment of engine time, or none until something happens from
// outside (input, a wake-up from another thread). A still window waits instead of ticking.
struct FrameNeed {
    bool next = false;
    double at = std::numeric_limits<double>::infinity();

    void NeedNext() { next = true; }
    void NeedAt(double time) { at = std::min(at, time); }
    bool idle() const { return !next && at == std::numeric_limits<double>::infinity(); }
};

namespace detail {

// What the innermost suspended coroutine of a started task waits for.
struct TaskWait {
    enum class Kind { None, NextFrame, Seconds, Condition };
    Kind kind = Kind::None;
    std::int64_t frame = 0;  // frame in which the wait began; waits end no earlier than the next one
    double due = 0.0;
    std::function<bool()> condition;
};

// One started task: the outermost coroutine, the innermost one that is suspended,
// and what that one waits for.
struct TaskRoot {
    std::coroutine_handle<> top;
    std::coroutine_handle<> leaf;
    TaskWait wait;
    const Time* time = nullptr;
    bool done = false;
    bool running = false;
    bool stopRequested = false;
    // Set when the leaf suspended only to hand over to another coroutine of the task (an
    // awaited child, or the parent of a finished one), which the task list resumes next.
    // A trampoline instead of symmetric transfer: WebAssembly without tail calls has none.
    bool handoff = false;
    // What ended the task early, when an exception did; shared with its handles, which
    // may ask after the task is gone.
    std::shared_ptr<std::string> exception = std::make_shared<std::string>();

    ~TaskRoot();
    bool Ready() const;
};

}  // namespace detail

// A resumable task written as a C++20 coroutine. A Task does nothing until it is
// started on a component (Component::StartTask) or awaited by another task, which
// then runs it to its end before going on.
class [[nodiscard]] Task {
public:
    struct promise_type {
        detail::TaskRoot* root = nullptr;
        std::coroutine_handle<> continuation;

        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct FinalAwaiter {
                bool await_ready() noexcept { return false; }
                void await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                    promise_type& promise = self.promise();
                    if (promise.continuation && !promise.root->stopRequested) {
                        promise.root->leaf = promise.continuation;
                        promise.root->handoff = true;
                        return;
                    }
                    promise.root->done = true;
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a task runs it inside the awaiting one, up to its end.
    auto operator co_await() noexcept {
        struct Awaiter {
            Handle child;
            bool await_ready() const noexcept { return !child || child.done(); }
            void await_suspend(Handle parent) noexcept {
                child.promise().root = parent.promise().root;
                child.promise().continuation = parent;
                child.promise().root->leaf = child;
                child.promise().root->handoff = true;
            }
            void await_resume() noexcept {}
        };
        return Awaiter{handle_};
    }

    // Hands the coroutine over to a task list; used by Component::StartTask.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Task(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {

template <typename Configure>
struct WaitAwaiter {
    Configure configure;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle self) {
        TaskRoot* root = self.promise().root;
        root->leaf = self;
        root->wait = {};
        root->wait.frame = root->time->frameCount();
        configure(*root);
    }
    void await_resume() const noexcept {}
};

template <typename Configure>
WaitAwaiter<Configure> MakeWait(Configure configure) {
    return {std::move(configure)};
}

}  // namespace detail

// Resumes on the next frame.
inline auto NextFrame() {
    return detail::MakeWait([](detail::TaskRoot& root) { root.wait.kind = detail::TaskWait::Kind::NextFrame; });
}

// Resumes on the first later frame whose engine time is at least `seconds` after now.
inline auto WaitSeconds(double seconds) {
    return detail::MakeWait([seconds](detail::TaskRoot& root) {
        root.wait.kind = detail::TaskWait::Kind::Seconds;
        root.wait.due = root.time->time() + seconds;
    });
}

// Resumes on the first later frame on which `condition` holds; it is asked once per frame.
inline auto WaitUntil(std::function<bool()> condition) {
    return detail::MakeWait([condition = std::move(condition)](detail::TaskRoot& root) mutable {
        root.wait.kind = detail::TaskWait::Kind::Condition;
        root.wait.condition = std::move(condition);
    });
}

// Refers to a started task; empty or finished handles report not running.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(const std::shared_ptr<detail::TaskRoot>& root) : root_(root), exception_(root->exception) {}
    bool IsRunning() const {
        auto root = root_.lock();
        return root && !root->done && !root->stopRequested;
    }
    // What ended the task when an exception escaped it; empty otherwise.
    std::string Exception() const { return exception_ ? *exception_ : std::string(); }
    // Resumes once the task has ended.
    auto Wait() const {
        return WaitUntil([root = root_] {
            auto alive = root.lock();
            return !alive || alive->done || alive->stopRequested;
        });
    }

private:
    friend class TaskList;
    std::weak_ptr<detail::TaskRoot> root_;
    std::shared_ptr<const std::string> exception_;
};

// The tasks of one owner (a component). Stopping or destroying the list ends its
// tasks; a stopped task is never resumed, and its coroutine frames are freed.
class TaskList {
public:
    explicit TaskList(const Time& time) : time_(&time) {}
    TaskList(const TaskList&) = delete;
    TaskList& operator=(const TaskList&) = delete;
    ~TaskList() = default;

    // Runs the task at once up to its first wait.
    TaskHandle Start(Task task);
    // Resumes every task whose wait is over; called once per frame.
    void Resume();
    void Stop(const TaskHandle& handle);
    void StopAll();
    std::size_t RunningCount() const;
    // What the waiting tasks need: the next frame for a frame or a condition, a moment for seconds.
    void AddNeeds(FrameNeed& need) const;

private:
    void Run(const std::shared_ptr<detail::TaskRoot>& root);
    void Sweep();

    const Time* time_;
    std::vector<std::shared_ptr<detail::TaskRoot>> roots_;
    int depth_ = 0;  // > 0 while a task of this list runs; stops are then deferred
};

}  // namespace engine
