#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <utility>

namespace engine {

// How the main thread meets work it handed to a worker thread. A window run polls
// without ever blocking. A run on the virtual clock waits at every poll until the worker
// is done, so the work ends at the frame of its first poll on any machine, however loaded.
enum class AsyncMode { Concurrent, Deterministic };

// A browser build without threads runs the work at its first poll, as a deterministic run
// would meet it, only without a worker.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasWorkerThreads = false;
#else
inline constexpr bool kHasWorkerThreads = true;
#endif

// The mode of this thread's frame loop: the world sets it for its lifetime (from its
// clock); Concurrent where no world runs. The newest scope alive decides, whatever order
// scopes end in: a world replaced by a new one ends after the new one began.
class AsyncModeScope {
public:
    explicit AsyncModeScope(AsyncMode mode);
    ~AsyncModeScope();
    AsyncModeScope(const AsyncModeScope&) = delete;
    AsyncModeScope& operator=(const AsyncModeScope&) = delete;

    AsyncMode mode() const { return mode_; }

private:
    AsyncMode mode_;
};

AsyncMode CurrentAsyncMode();

namespace detail {

// Held by every worker for its life: SDL keeps per-thread data (its error text) that it
// frees by itself only on threads it made, and workers decode pictures and sounds with it.
struct WorkerThreadScope {
    WorkerThreadScope() = default;
    ~WorkerThreadScope();
    WorkerThreadScope(const WorkerThreadScope&) = delete;
    WorkerThreadScope& operator=(const WorkerThreadScope&) = delete;
};

}  // namespace detail

// Work running on a worker thread, polled once per frame on the main thread. It takes
// the mode of the thread that starts it.
template <typename T>
class BackgroundJob {
public:
    explicit BackgroundJob(std::function<T()> work)
        : mode_(kHasWorkerThreads ? CurrentAsyncMode() : AsyncMode::Deterministic),
          future_(kHasWorkerThreads ? std::async(std::launch::async,
                                                 [work = std::move(work)] {
                                                     const detail::WorkerThreadScope scope;
                                                     return work();
                                                 })
                                    : std::async(std::launch::deferred, std::move(work))) {}

    bool isDone() {
        if (result_) return true;
        if (mode_ == AsyncMode::Concurrent &&
            future_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return false;
        }
        result_ = future_.get();
        return true;
    }
    // After isDone().
    T& result() { return *result_; }
    const T& result() const { return *result_; }

private:
    AsyncMode mode_;
    std::future<T> future_;
    std::optional<T> result_;
};

}  // namespace engine
