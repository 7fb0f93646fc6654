#include "engine/tasks/BackgroundJob.h"

#include <SDL.h>

#include <vector>

namespace engine {
namespace {

// The scopes alive on this thread, oldest first.
thread_local std::vector<const AsyncModeScope*> gScopes;

}  // namespace

AsyncModeScope::AsyncModeScope(AsyncMode mode) : mode_(mode) { gScopes.push_back(this); }

AsyncModeScope::~AsyncModeScope() { std::erase(gScopes, this); }

AsyncMode CurrentAsyncMode() { return gScopes.empty() ? AsyncMode::Concurrent : gScopes.back()->mode(); }

detail::WorkerThreadScope::~WorkerThreadScope() { SDL_TLSCleanup(); }

}  // namespace engine
