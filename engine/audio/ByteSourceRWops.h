#pragma once

#include <memory>

#include "engine/assets/BundleFormat.h"

struct SDL_RWops;

namespace engine {

// SDL's reader over a byte source, which it owns: closing the reader frees the source.
// Reads whatever thread SDL reads on (the mixer's), so the source must allow that.
SDL_RWops* OpenRWops(std::unique_ptr<ByteSource> source);

}  // namespace engine
