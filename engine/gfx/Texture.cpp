/*
 * Keeps the pixels in one tightly packed byte array, bottom row first, so pixel (x, y) starts at
 * byte (y * width + x) * bytesPerPixel. Block reads and writes pass InBounds before they touch a
 * byte, while single-pixel and bilinear reads clamp their coordinates instead. FillRect goes
 * through SetPixels, and CopyRect and ConvertedTo go through CopyPixelsFrom, so they inherit those
 * checks. The writers leave the version alone, so a caller finishes a batch of edits with one
 * Apply.
 */
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/io/Log.h"

namespace engine {
namespace {

// Atomic, so textures created on different threads still get distinct ids.
std::atomic<std::uint64_t> gNextTextureId{1};

}  // namespace

Texture::Texture(int width, int height, TextureFormat format)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), format_(format), id_(gNextTextureId++) {
    // The factors are widened before multiplying, so the byte count is not computed in int. A side
    // of 0 gives an empty array.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                       static_cast<std::size_t>(bytesPerPixel()),
                   0);
    if (format_ == TextureFormat::RGBA32) {
        // Alpha is the fourth byte of each pixel (3, 7, 11, ...), so a new RGBA32 texture is
        // opaque black, not transparent.
        for (std::size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
    }
}

bool Texture::InBounds(int x, int y, int width, int height) const {
    // Subtracting on the right avoids the overflow that x + width could hit. In a texture 8 wide,
    // a rectangle 3 wide may start at x = 5 at most; an empty one may start at 8.
    const bool inside = x >= 0 && y >= 0 && width >= 0 && height >= 0 && x <= width_ - width &&
                        y <= height_ - height;
    if (!inside) {
        Log::Error("texture " + name_ + ": rectangle (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                   std::to_string(width) + ", " + std::to_string(height) + ") is outside " +
                   std::to_string(width_) + " x " + std::to_string(height_));
    }
    return inside;
}

Color Texture::GetPixel(int x, int y) const {
    // The inner max keeps the upper bound from falling to -1 on an empty texture, since std::clamp
    // needs its bounds in order.
    x = std::clamp(x, 0, std::max(width_ - 1, 0));
    y = std::clamp(y, 0, std::max(height_ - 1, 0));
    if (pixels_.empty()) return Color::Clear();
    const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel();
    const float alpha = format_ == TextureFormat::RGBA32 ? ByteToChannel(pixels_[at + 3]) : 1.0f;
    return {ByteToChannel(pixels_[at]), ByteToChannel(pixels_[at + 1]), ByteToChannel(pixels_[at + 2]), alpha};
}

std::vector<Color> Texture::GetPixels(int x, int y, int width, int height) const {
    if (!readable_) {
        Log::Error("texture " + name_ + " is not readable");
        return {};
    }
    if (!InBounds(x, y, width, height)) return {};
    std::vector<Color> out;
    out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) out.push_back(GetPixel(x + column, y + row));
    }
    return out;
}

bool Texture::SetPixels(int x, int y, int width, int height, std::span<const Color> pixels) {
    if (!InBounds(x, y, width, height)) return false;
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        Log::Error("texture " + name_ + ": " + std::to_string(pixels.size()) + " pixels given for a " +
                   std::to_string(width) + " x " + std::to_string(height) + " rectangle");
        return false;
    }
    const int bpp = bytesPerPixel();
    std::size_t source = 0;
    for (int row = 0; row < height; ++row) {
        // For example, pixel (1, 2) of an RGB24 texture 4 wide starts at byte (2 * 4 + 1) * 3 =
        // 27.
        std::size_t at = (static_cast<std::size_t>(y + row) * width_ + x) * bpp;
        for (int column = 0; column < width; ++column, at += bpp) {
            const Color& c = pixels[source++];
            pixels_[at] = ChannelToByte(c.r);
            pixels_[at + 1] = ChannelToByte(c.g);
            pixels_[at + 2] = ChannelToByte(c.b);
            if (bpp == 4) pixels_[at + 3] = ChannelToByte(c.a);
        }
    }
    return true;
}

bool Texture::FillRect(int x, int y, int width, int height, Color color) {
    if (!InBounds(x, y, width, height)) return false;
    // InBounds has to come first: a negative side cast to size_t would ask for an enormous block.
    const std::vector<Color> block(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), color);
    return SetPixels(x, y, width, height, block);
}

Color Texture::GetPixelBilinear(float u, float v) const {
    if (width_ == 0 || height_ == 0) return Color::Clear();
    // Texel centres sit at (i + 0.5) / size.
    const float fx = u * static_cast<float>(width_) - 0.5f;
    const float fy = v * static_cast<float>(height_) - 0.5f;
    // floor rather than a cast, which would round towards zero. At u = 0, fx is -0.5, giving x0 =
    // -1 and tx = 0.5; GetPixel clamps -1 to 0, so both samples are the edge texel.
    const float x0f = std::floor(fx);
    const float y0f = std::floor(fy);
    const float tx = fx - x0f;
    const float ty = fy - y0f;
    const int x0 = static_cast<int>(x0f);
    const int y0 = static_cast<int>(y0f);
    const Color bottom = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::Lerp(bottom, top, ty);
}

std::shared_ptr<Texture> Texture::Clone() const {
    // The copy gets its own id and starts at version 1; only the pixels, name and readable flag
    // carry over.
    auto copy = std::make_shared<Texture>(width_, height_, format_);
    copy->pixels_ = pixels_;
    copy->name_ = name_;
    copy->readable_ = readable_;
    return copy;
}

bool Texture::CopyPixelsFrom(const Texture& source, int sourceX, int sourceY, int width, int height, int targetX,
                             int targetY) {
    if (!source.readable_) {
        Log::Error("texture " + source.name_ + " is not readable");
        return false;
    }
    if (!source.InBounds(sourceX, sourceY, width, height) || !InBounds(targetX, targetY, width, height)) return false;
    const int from = source.bytesPerPixel();
    const int to = bytesPerPixel();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * from;
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* in =
            source.pixels_.data() + (static_cast<std::size_t>(sourceY + row) * source.width_ + sourceX) * from;
        std::uint8_t* out = pixels_.data() + (static_cast<std::size_t>(targetY + row) * width_ + targetX) * to;
        // Equal formats need no conversion, so the row is copied as a block, alpha included.
        if (from == to) {
            std::copy(in, in + rowBytes, out);
            continue;
        }
        for (int column = 0; column < width; ++column, in += from, out += to) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            if (to == 4) out[3] = 255;
        }
    }
    return true;
}

std::shared_ptr<Texture> Texture::CopyRect(int x, int y, int width, int height) const {
    auto copy = std::make_shared<Texture>(std::max(width, 0), std::max(height, 0), format_);
    copy->name_ = name_;
    // A negative side arrives here unchanged, and the bounds check refuses it, which turns into
    // null.
    if (!copy->CopyPixelsFrom(*this, x, y, width, height, 0, 0)) return nullptr;
    return copy;
}

std::shared_ptr<Texture> Texture::ConvertedTo(TextureFormat format) const {
    // Unlike Clone, this does not carry over the readable flag; an unreadable source is refused by
    // CopyPixelsFrom anyway.
    auto copy = std::make_shared<Texture>(width_, height_, format);
    copy->name_ = name_;
    if (!copy->CopyPixelsFrom(*this, 0, 0, width_, height_, 0, 0)) return nullptr;
    return copy;
}

}  // namespace engine
