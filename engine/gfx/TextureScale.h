#pragma once

#include <memory>

#include "engine/gfx/Texture.h"

namespace engine {

// A new texture of the target size in the source's format whose pixel (x, y) is the
// bilinear sample of the source at (x / targetWidth, y / targetHeight); applied.
// Null (and an error line) for a target side below 1 or a source that is not readable.
std::shared_ptr<Texture> ScaleTexture(const Texture& source, int targetWidth, int targetHeight);

}  // namespace engine
