#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "engine/gfx/Texture.h"

namespace engine {

struct ImageLimits {
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;
    static constexpr int kMaxSide = 8192;
    // No screen shows more of a picture; one of the largest size would take hundreds of MB.
    static constexpr int kMaxDecodedSide = 2048;
};

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The size a PNG or JPEG file's header gives, without decoding it; refused as DecodeImage
// would refuse it before decoding.
Result<ImageSize> ProbeImage(std::span<const std::uint8_t> bytes);
Result<ImageSize> ProbeImageFile(const std::string& path);

// Decodes a PNG or JPEG picture into RGBA32 (pictures with alpha) or RGB24. Files over
// 64 MB and pictures over 8192 pixels a side are refused before decoding, and data that
// ends before the picture does is refused. A picture with a side over maxSide is shrunk
// by a whole factor while it decodes, so that both sides fit.
Result<std::shared_ptr<Texture>> DecodeImage(std::span<const std::uint8_t> bytes,
                                             int maxSide = ImageLimits::kMaxDecodedSide);
Result<std::shared_ptr<Texture>> LoadImageFile(const std::string& path, int maxSide = ImageLimits::kMaxDecodedSide);

// PNG bytes of the texture; empty on failure.
std::vector<std::uint8_t> EncodePng(const Texture& texture);
// Writes the texture as a PNG file, replacing the file atomically.
Status SavePng(const Texture& texture, const std::string& path);

}  // namespace engine
