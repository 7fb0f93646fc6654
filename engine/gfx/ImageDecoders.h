#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/base/Result.h"
#include "engine/gfx/ImageCodec.h"

// The codecs behind StartDecoding, for pictures whose size has been checked. Each decodes
// row by row, shrinking on the way so that neither side of the result is over maxSide,
// and refuses data that ends before the picture does.
namespace engine::decoders {

Result<std::unique_ptr<ImageDecoding>> StartPng(std::span<const std::uint8_t> bytes, int maxSide);
Result<std::unique_ptr<ImageDecoding>> StartJpeg(std::span<const std::uint8_t> bytes, int maxSide);

}  // namespace engine::decoders
