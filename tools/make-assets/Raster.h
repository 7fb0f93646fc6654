#pragma once

#include <memory>

#include "engine/gfx/Texture.h"

namespace tools {

// Shrinks (or stretches) by averaging the source area under each target pixel, so
// thumbnails keep fine detail instead of aliasing; keeps the source format.
std::shared_ptr<engine::Texture> ResizeByArea(const engine::Texture& source, int width, int height);

// Blends an RGBA or RGB source over the target at (x, y), clipped to the target.
void DrawOver(engine::Texture& target, const engine::Texture& source, int x, int y);

// Undoes cairo's and SDL_ttf's premultiplied or BGRA layouts: rows of 32-bit native
// ARGB pixels, top row first, into an RGBA32 texture (bottom row first).
std::shared_ptr<engine::Texture> FromArgbRows(const unsigned char* rows, int width, int height, int pitch,
                                              bool premultiplied);

}  // namespace tools
