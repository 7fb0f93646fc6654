#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

enum class TextureFormat { RGB24, RGBA32 };

// A picture as CPU pixels. Coordinates have their origin at the bottom-left pixel and
// rows grow upwards. Pixel access is bounds-checked: a rectangle that does not lie
// inside the texture is refused (logged, nothing read or written). Changes reach the
// screen after Apply(); the renderer uploads lazily when the version changes.
class Texture {
public:
    Texture(int width, int height, TextureFormat format);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == TextureFormat::RGB24 ? 3 : 4; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // A texture that is not readable refuses pixel reads, as a GPU-only one would.
    bool isReadable() const { return readable_; }
    void SetReadable(bool readable) { readable_ = readable; }

    Color GetPixel(int x, int y) const;
    // Row by row from the bottom; empty when the rectangle is refused or the texture is not readable.
    std::vector<Color> GetPixels(int x, int y, int width, int height) const;
    bool SetPixels(int x, int y, int width, int height, std::span<const Color> pixels);
    // Fills a rectangle with one colour (grid lines and the like).
    bool FillRect(int x, int y, int width, int height, Color color);
    // Bilinear sample at normalised coordinates, clamped at the edges.
    Color GetPixelBilinear(float u, float v) const;

    // Raw rows, bottom row first, tightly packed.
    std::span<const std::uint8_t> data() const { return pixels_; }
    std::span<std::uint8_t> mutableData() { return pixels_; }

    void Apply() { ++version_; }
    std::uint64_t version() const { return version_; }
    std::uint64_t id() const { return id_; }

    std::shared_ptr<Texture> Clone() const;
    // Copies a rectangle of another texture's bytes here, converting between RGB24 and
    // RGBA32 (alpha dropped, or set opaque). Refused when either rectangle is outside
    // its texture or the source is not readable.
    bool CopyPixelsFrom(const Texture& source, int sourceX, int sourceY, int width, int height, int targetX,
                        int targetY);
    // A new texture holding one rectangle of this one, in the same format; null when refused.
    std::shared_ptr<Texture> CopyRect(int x, int y, int width, int height) const;
    // A copy in another pixel format; null when this texture is not readable.
    std::shared_ptr<Texture> ConvertedTo(TextureFormat format) const;

private:
    bool InBounds(int x, int y, int width, int height) const;

    int width_;
    int height_;
    TextureFormat format_;
    std::vector<std::uint8_t> pixels_;
    std::string name_;
    bool readable_ = true;
    std::uint64_t version_ = 1;
    std::uint64_t id_;
};

}  // namespace engine
