#pragma once

#include <memory>

#include "engine/gfx/Texture.h"

namespace engine {

// A new texture of the target size in the source's format whose pixel (x, y) is the
// bilinear sample of the source at (x / targetWidth, y / targetHeight); applied.
// Null (and an error line) for a target side below 1 or a source that is not readable.
std::shared_ptr<Texture> ScaleTexture(const Texture& source, int targetWidth, int targetHeight);

// The same for the rows from `firstRow` (bottom-up) up to `endRow` of a target of the
// source's format, so that a large scale can be spread over frames; not applied.
void ScaleTextureRows(const Texture& source, Texture& target, int firstRow, int endRow);

}  // namespace engine
