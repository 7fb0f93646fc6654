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

// A picture decoded a band of rows at a time, so that work kept between frames can stop
// after any band.
class ImageDecoding {
public:
    virtual ~ImageDecoding() = default;
    // Decodes up to `rows` more rows of the file; true once the picture is whole.
    virtual Result<bool> Advance(int rows) = 0;
    // The share of the file's rows decoded, 0 to 1.
    virtual float Progress() const = 0;
    // Once Advance said true: the picture, applied.
    virtual std::shared_ptr<Texture> Take() = 0;
};

// Starts decoding as DecodeImage does, refusing what it refuses; `bytes` must outlive it.
Result<std::unique_ptr<ImageDecoding>> StartDecoding(std::span<const std::uint8_t> bytes,
                                                     int maxSide = ImageLimits::kMaxDecodedSide);

// Decodes a PNG or JPEG picture into RGBA32 (pictures with alpha) or RGB24. Files over
// 64 MB and pictures over 8192 pixels a side are refused before decoding, and data that
// ends before the picture does is refused. A picture with a side over maxSide is shrunk
// by a whole factor while it decodes, so that both sides fit.
Result<std::shared_ptr<Texture>> DecodeImage(std::span<const std::uint8_t> bytes,
                                             int maxSide = ImageLimits::kMaxDecodedSide);
Result<std::shared_ptr<Texture>> LoadImageFile(const std::string& path, int maxSide = ImageLimits::kMaxDecodedSide);

// An RGB24 texture encoded as JPEG a band of rows at a time, as ImageDecoding decodes;
// the texture must outlive it.
class JpegEncoding {
public:
    JpegEncoding(const Texture& picture, int quality);
    ~JpegEncoding();
    JpegEncoding(const JpegEncoding&) = delete;
    JpegEncoding& operator=(const JpegEncoding&) = delete;

    // Encodes up to `rows` more rows; true once the file is whole.
    Result<bool> Advance(int rows);
    float Progress() const;
    // Once Advance said true: the file's bytes.
    std::vector<std::uint8_t> Take();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// JPEG bytes of an RGB24 texture; empty on failure.
std::vector<std::uint8_t> EncodeJpeg(const Texture& texture, int quality);

// PNG bytes of the texture; empty on failure.
std::vector<std::uint8_t> EncodePng(const Texture& texture);
// Writes the texture as a PNG file, replacing the file atomically.
Status SavePng(const Texture& texture, const std::string& path);

}  // namespace engine
