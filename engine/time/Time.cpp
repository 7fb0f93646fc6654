#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

Time::Time(ClockMode mode) : mode_(mode), start_(Clock::now()) {}

void Time::BeginFrame() {
    ++frameCount_;
    if (paused_) ++pausedFrames_;
    const double previous = time_;
    if (mode_ == ClockMode::Virtual) {
        // Derived from the counts rather than summed, so no error accumulates.
        timeWithPauses_ = static_cast<double>(frameCount_) * kVirtualFrameSeconds;
        time_ = static_cast<double>(frameCount_ - pausedFrames_) * kVirtualFrameSeconds;
    } else {
        // A long stall (a dragged window, a debugger) must not make animations jump.
        const double now = realtimeSinceStartup();
        const double step = std::max(now - lastRealTime_, 0.0);
        const double taken = resumingAfterWait_ ? step : std::min(step, 0.1);
        timeWithPauses_ += taken;
        if (!paused_) time_ += taken;
        lastRealTime_ = now;
        resumingAfterWait_ = false;
    }
    deltaTime_ = time_ - previous;
}

double Time::realtimeSinceStartup() const {
    return std::chrono::duration<double>(Clock::now() - start_).count();
}

}  // namespace engine
