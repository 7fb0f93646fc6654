#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/base/Result.h"
#include "engine/gfx/Texture.h"

// The codecs behind DecodeImage, for pictures whose size has been checked. Each decodes
// row by row, shrinking on the way so that neither side of the result is over maxSide,
// and refuses data that ends before the picture does.
namespace engine::decoders {

Result<std::shared_ptr<Texture>> DecodePng(std::span<const std::uint8_t> bytes, int maxSide);
Result<std::shared_ptr<Texture>> DecodeJpeg(std::span<const std::uint8_t> bytes, int maxSide);

}  // namespace engine::decoders
