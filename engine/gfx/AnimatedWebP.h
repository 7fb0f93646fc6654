#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Result.h"

namespace engine {

// Whether this build can write animated WebP (the browser build has no libwebp).
bool CanEncodeAnimatedWebP();

// Draws frame `index` into `rgba` (width × height × 4 bytes, rows from the top) and
// returns how many milliseconds it shows.
using AnimationFrameSource = std::function<int(int index, std::vector<std::uint8_t>& rgba)>;

// An animated WebP of `count` frames, lossy at `quality` (0–100), each frame drawn when it
// is encoded so that only one is held at a time; `progress` is told each frame done, from
// the calling thread. Frames that repeat the one before it lengthen it instead.
Result<std::vector<std::uint8_t>> EncodeAnimatedWebP(int width, int height, int count, float quality,
                                                     const AnimationFrameSource& frame,
                                                     const std::function<void(int done)>& progress);

}  // namespace engine
