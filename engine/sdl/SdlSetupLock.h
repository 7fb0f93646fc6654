#pragma once

#include <mutex>

namespace engine {

// SDL starts and stops its subsystems and keeps its hints without locks of its own; the
// window and the audio device, which set SDL up on different threads, take this one.
inline std::mutex& SdlSetupLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace engine
