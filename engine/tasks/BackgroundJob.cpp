#include "engine/tasks/BackgroundJob.h"

#include <SDL.h>

namespace engine {
namespace {

thread_local AsyncMode gMode = AsyncMode::Concurrent;

}  // namespace

AsyncModeScope::AsyncModeScope(AsyncMode mode) : previous_(gMode) { gMode = mode; }

AsyncModeScope::~AsyncModeScope() { gMode = previous_; }

AsyncMode CurrentAsyncMode() { return gMode; }

detail::WorkerThreadScope::~WorkerThreadScope() { SDL_TLSCleanup(); }

}  // namespace engine
