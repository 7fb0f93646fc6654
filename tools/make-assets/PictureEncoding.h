#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/Texture.h"

namespace tools {

// How opaque pictures are stored: PNG, or JPEG, where detailed pictures at this quality
// keep their look at a sixth of the size.
enum class PictureEncoding { Png, Jpeg };
inline constexpr int kJpegQuality = 85;

// The picture's bytes in that encoding; empty on failure. Pictures with alpha stay PNG.
std::vector<std::uint8_t> EncodePicture(const engine::Texture& picture, PictureEncoding encoding);

}  // namespace tools
