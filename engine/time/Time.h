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

    // While the application is paused, engine time stands still (as a phone's app stops
    // while another one covers it), so the level clock and every wait leave the pause out.
    void SetPaused(bool paused) { paused_ = paused; }

    ClockMode mode() const { return mode_; }
    // Seconds of engine time at the start of this frame.
    double time() const { return time_; }
    // Seconds between the previous frame and this one; 0 while paused.
    double deltaTime() const { return deltaTime_; }
    // Engine time with the paused stretches counted: for what runs while the game is
    // paused (the advert in front of it).
    double timeWithPauses() const { return timeWithPauses_; }
    // Wall-clock seconds since this clock was made, whatever the mode.
    double realtimeSinceStartup() const;
    std::int64_t frameCount() const { return frameCount_; }

    // A moment at or after `due` counts as reached; the tolerance absorbs the
    // rounding of sums such as 0.1 + 0.1 against 12 / 60.
    bool Reached(double due) const { return ReachedOn(time_, due); }
    bool ReachedWithPauses(double due) const { return ReachedOn(timeWithPauses_, due); }

private:
    using Clock = std::chrono::steady_clock;

    static bool ReachedOn(double now, double due) { return now + 1e-9 >= due; }

    ClockMode mode_;
    Clock::time_point start_;
    double time_ = 0.0;
    double timeWithPauses_ = 0.0;
    double lastRealTime_ = 0.0;
    double deltaTime_ = 0.0;
    std::int64_t frameCount_ = 0;
    std::int64_t pausedFrames_ = 0;
    bool resumingAfterWait_ = false;
    bool paused_ = false;
};

}  // namespace engine
