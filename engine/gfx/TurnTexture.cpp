/*
 * Draws a rotated, scaled and tinted rectangle into a new upright RGBA32 texture. It first sizes
 * the output to the bounding box of the turned rectangle, then walks the output pixels and rotates
 * each one back into the picture's own frame to find where to sample. Blending happens on
 * premultiplied colours from Texel, and the result is divided by its alpha before it is stored, so
 * the output holds straight alpha. The returned left and bottom tie the output's first pixel to
 * the caller's coordinates.
 */
#include "engine/gfx/TurnTexture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

using Premultiplied = std::array<float, 4>;

// The texel at (x, y), clamped into the source rectangle, with its colour times its alpha.
Premultiplied Texel(const Texture& texture, int x0, int y0, int x1, int y1, int x, int y) {
    // Clamping to the source rectangle, not the texture, keeps neighbouring pictures on a shared
    // page from bleeding into the edges. It needs x0 < x1 and y0 < y1, which the caller checks.
    x = std::clamp(x, x0, x1 - 1);
    y = std::clamp(y, y0, y1 - 1);
    const int bpp = texture.bytesPerPixel();
    const std::uint8_t* p = &texture.data()[(static_cast<std::size_t>(y) * texture.width() + x) * bpp];
    const float a = bpp == 4 ? p[3] / 255.0f : 1.0f;
    // Weighting by alpha stops invisible texels from tinting the blend. Halfway between opaque red
    // and transparent black the sum is (0.5, 0, 0, 0.5), which divides back to pure red instead of
    // dark red.
    return {p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
}

}  // namespace

TurnedPicture TurnTexture(const Texture* texture, const Rect& source, Vector2 center, Vector2 size, float degrees,
                          Color tint) {
    const float halfWidth = std::fabs(size.x) * 0.5f, halfHeight = std::fabs(size.y) * 0.5f;
    if (halfWidth <= 0.0f || halfHeight <= 0.0f) return {};
    const float radians = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    // The pixels the turned rectangle touches, with a pixel to spare for the soft edge.
    const float reachX = halfWidth * std::fabs(cs) + halfHeight * std::fabs(sn) + 1.5f;
    // For a 10 x 4 picture turned by 90 degrees, reachX is about 2 + 1.5 and reachY about 5 + 1.5:
    // the sides have swapped.
    const float reachY = halfWidth * std::fabs(sn) + halfHeight * std::fabs(cs) + 1.5f;
    const int left = static_cast<int>(std::floor(center.x - reachX));
    const int bottom = static_cast<int>(std::floor(center.y - reachY));
    const int width = static_cast<int>(std::ceil(center.x + reachX)) - left;
    const int height = static_cast<int>(std::ceil(center.y + reachY)) - bottom;

    // Without a texture these stay a 1 x 1 rectangle that only feeds the scale factors; no texel
    // is read.
    int x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    if (texture != nullptr) {
        x0 = std::clamp(static_cast<int>(std::lround(source.x)), 0, texture->width());
        y0 = std::clamp(static_cast<int>(std::lround(source.y)), 0, texture->height());
        x1 = std::clamp(static_cast<int>(std::lround(source.xMax())), 0, texture->width());
        y1 = std::clamp(static_cast<int>(std::lround(source.yMax())), 0, texture->height());
        // A source rectangle that lies outside the texture, or rounds to nothing, collapses here
        // and yields an empty result.
        if (x1 <= x0 || y1 <= y0 || !texture->isReadable()) return {};
    }
    auto out = std::make_shared<Texture>(width, height, TextureFormat::RGBA32);
    std::span<std::uint8_t> pixels = out->mutableData();
    std::fill(pixels.begin(), pixels.end(), 0);  // new textures start opaque
    // With 8 texels across a size.x of -16 this is -0.5, so each pixel to the right steps half a
    // texel to the left.
    const float texelsPerPixelX = static_cast<float>(x1 - x0) / size.x;  // negative: mirrored
    const float texelsPerPixelY = static_cast<float>(y1 - y0) / size.y;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // The pixel's centre in the picture's own upright frame, origin at its centre.
            const float dx = static_cast<float>(left + column) + 0.5f - center.x;
            const float dy = static_cast<float>(bottom + row) + 0.5f - center.y;
            // This is the inverse rotation, from output pixel to picture, so the turned picture
            // has no holes.
            const float u = dx * cs + dy * sn, v = -dx * sn + dy * cs;
            // Fading out over the pixel just outside the edge, so that where two pieces of
            // one picture meet (a sliced image) both cover the seam fully.
            const float cover = std::clamp(halfWidth - std::fabs(u) + 1.0f, 0.0f, 1.0f) *
                                std::clamp(halfHeight - std::fabs(v) + 1.0f, 0.0f, 1.0f);
            // With a halfWidth of 5, the horizontal factor is 1 up to |u| = 5, 0.5 at 5.5 and 0
            // from 6 on.
            if (cover <= 0.0f) continue;
            Premultiplied colour = {1.0f, 1.0f, 1.0f, 1.0f};
            if (texture != nullptr) {
                // Texel coordinates measured from the source rectangle's lower-left corner.
                const float s = (static_cast<float>(x1 - x0) * 0.5f + u * texelsPerPixelX) - 0.5f;
                const float t = (static_cast<float>(y1 - y0) * 0.5f + v * texelsPerPixelY) - 0.5f;
                // floor keeps fx and fy in 0..1 even when s or t is negative near the lower edges.
                const int sx = static_cast<int>(std::floor(s)), ty = static_cast<int>(std::floor(t));
                const float fx = s - static_cast<float>(sx), fy = t - static_cast<float>(ty);
                const auto a = Texel(*texture, x0, y0, x1, y1, x0 + sx, y0 + ty);
                const auto b = Texel(*texture, x0, y0, x1, y1, x0 + sx + 1, y0 + ty);
                const auto c = Texel(*texture, x0, y0, x1, y1, x0 + sx, y0 + ty + 1);
                const auto d = Texel(*texture, x0, y0, x1, y1, x0 + sx + 1, y0 + ty + 1);
                for (int i = 0; i < 4; ++i) {
                    colour[i] = (a[i] * (1 - fx) + b[i] * fx) * (1 - fy) + (c[i] * (1 - fx) + d[i] * fx) * fy;
                }
            }
            const float alpha = colour[3] * tint.a * cover;
            if (alpha <= 0.0f) continue;
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(row) * width + column) * 4];
            const float tints[3] = {tint.r, tint.g, tint.b};
            for (int i = 0; i < 3; ++i) {
                // The tint applies to the straight colour; its alpha went into alpha above.
                p[i] = ChannelToByte(colour[3] > 0.0f ? colour[i] / colour[3] * tints[i] : 0.0f);
            }
            p[3] = ChannelToByte(alpha);
        }
    }
    return {out, left, bottom};
}

}  // namespace engine
