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
};

// Decodes a PNG or JPEG picture into RGBA32 (pictures with alpha) or RGB24. Files over
// 64 MB and pictures over 8192 pixels a side are refused before decoding.
Result<std::shared_ptr<Texture>> DecodeImage(std::span<const std::uint8_t> bytes);
Result<std::shared_ptr<Texture>> LoadImageFile(const std::string& path);

// PNG bytes of the texture; empty on failure.
std::vector<std::uint8_t> EncodePng(const Texture& texture);
// Writes the texture as a PNG file, replacing the file atomically.
Status SavePng(const Texture& texture, const std::string& path);

}  // namespace engine
