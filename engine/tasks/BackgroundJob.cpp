#include "engine/tasks/BackgroundJob.h"

namespace engine {
namespace {

thread_local AsyncMode gMode = AsyncMode::Concurrent;
thread_local const Time* gClock = nullptr;

}  // namespace

AsyncModeScope::AsyncModeScope(AsyncMode mode, const Time& clock) : previousMode_(gMode), previousClock_(gClock) {
    gMode = mode;
    gClock = &clock;
}

AsyncModeScope::~AsyncModeScope() {
    gMode = previousMode_;
    gClock = previousClock_;
}

AsyncMode CurrentAsyncMode() { return gMode; }

std::int64_t CurrentAsyncFrame() { return gClock != nullptr ? gClock->frameCount() : 0; }

}  // namespace engine
