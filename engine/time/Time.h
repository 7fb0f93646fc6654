#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

enum class ClockMode {
    Real,     // windowed runs: engine time follows the wall clock
    Virtual,  // headless runs: exactly 1/60 s per frame, so runs are deterministic
};

// Engine time, real time since start and the frame count. The frame loop calls
// BeginFrame once per frame; everything else only reads.
class Time {
public:
    static constexpr double kVirtualFrameSeconds = 1.0 / 60.0;

    explicit Time(ClockMode mode = ClockMode::Virtual);

    void BeginFrame();
    // The frame loop waited on purpose (nothing needed a frame): the next frame's step
    // covers the whole wait instead of being cut short as after a stall.
    void ResumeAfterWait() { resumingAfterWait_ = true; }

    ClockMode mode() const { return mode_; }
    // Seconds of engine time at the start of this frame.
    double time() const { return time_; }
    // Seconds between the previous frame and this one.
    double deltaTime() const { return deltaTime_; }
    // Wall-clock seconds since this clock was made, whatever the mode.
    double realtimeSinceStartup() const;
    std::int64_t frameCount() const { return frameCount_; }

    // A moment at or after `due` counts as reached; the tolerance absorbs the
    // rounding of sums such as 0.1 + 0.1 against 12 / 60.
    bool Reached(double due) const { return time_ + 1e-9 >= due; }

private:
    using Clock = std::chrono::steady_clock;

    ClockMode mode_;
    Clock::time_point start_;
    double time_ = 0.0;
    double lastRealTime_ = 0.0;
    double deltaTime_ = 0.0;
    std::int64_t frameCount_ = 0;
    bool resumingAfterWait_ = false;
};

}  // namespace engine
