#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <utility>

#include "engine/time/Time.h"

namespace engine {

// How the main thread meets work it handed to a worker thread. A window run polls
// without ever blocking. A run on the virtual clock makes the work take exactly one
// frame: a poll in the frame that started it says "not yet", any later poll waits for the
// worker, so the work ends at the same frame on any machine, however loaded.
enum class AsyncMode { Concurrent, Deterministic };

// The frame loop of this thread (the world sets it for its lifetime, from its clock);
// Concurrent where no world runs.
class AsyncModeScope {
public:
    AsyncModeScope(AsyncMode mode, const Time& clock);
    ~AsyncModeScope();
    AsyncModeScope(const AsyncModeScope&) = delete;
    AsyncModeScope& operator=(const AsyncModeScope&) = delete;

private:
    AsyncMode previousMode_;
    const Time* previousClock_;
};

AsyncMode CurrentAsyncMode();
// The frame count of this thread's frame loop; 0 where none runs.
std::int64_t CurrentAsyncFrame();

// Work running on a worker thread, polled once per frame on the main thread. It takes
// the mode of the thread that starts it.
template <typename T>
class BackgroundJob {
public:
    explicit BackgroundJob(std::function<T()> work)
        : mode_(CurrentAsyncMode()),
          startFrame_(CurrentAsyncFrame()),
          future_(std::async(std::launch::async, std::move(work))) {}

    bool isDone() {
        if (result_) return true;
        if (mode_ == AsyncMode::Concurrent) {
            if (future_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        } else if (CurrentAsyncFrame() == startFrame_) {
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
    std::int64_t startFrame_;
    std::future<T> future_;
    std::optional<T> result_;
};

}  // namespace engine
