/*
 * Draws simple UI shapes into new textures and wraps them as sprites. Each builder clamps its
 * size, writes the pixels, calls Apply after the last write and makes the sprite from the result.
 * Nothing is cached, so every call creates another texture.
 */
#include "engine/ui/Shapes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

std::shared_ptr<Sprite> MakeRoundedRectSprite(int radius) {
    radius = std::clamp(radius, 1, 512);
    // Two corners and a one-pixel opaque middle that stretches.
    const int side = radius * 2 + 1;
    auto texture = std::make_shared<Texture>(side, side, TextureFormat::RGBA32);
    std::span<std::uint8_t> pixels = texture->mutableData();
    const float r = static_cast<float>(radius);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Distance from the pixel centre to the nearest corner circle's centre.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // Clamping picks the corner centre, or the pixel itself between corners. With radius 4
            // the side is 9: px 0.5 clamps to 4, while the middle px 4.5 stays and adds no
            // distance.
            const float cx = std::clamp(px, r, static_cast<float>(side) - r);
            const float cy = std::clamp(py, r, static_cast<float>(side) - r);
            const float distance = std::hypot(px - cx, py - cy);
            // The edge fades over one pixel: distance r - 0.5 gives 1, r gives 0.5, r + 0.5 gives
            // 0.
            const float coverage = std::clamp(r - distance + 0.5f, 0.0f, 1.0f);
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * side + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = ChannelToByte(coverage);
        }
    }
    texture->SetName("rounded-" + std::to_string(radius));
    texture->Apply();
    auto sprite = Sprite::FromTexture(texture, texture->name());
    const float border = static_cast<float>(radius);
    sprite->SetBorder({border, border, border, border});
    return sprite;
}

std::shared_ptr<Sprite> MakeVerticalGradientSprite(Color top, Color bottom, int height) {
    // At least two rows, or the division by height - 1 below would be by zero.
    height = std::clamp(height, 2, 4096);
    auto texture = std::make_shared<Texture>(2, height, TextureFormat::RGB24);
    for (int y = 0; y < height; ++y) {
        // Row 0 is the bottom one, so t runs from 0 at `bottom` to exactly 1 at `top`.
        const float t = static_cast<float>(y) / static_cast<float>(height - 1);
        texture->FillRect(0, y, 2, 1, Color::Lerp(bottom, top, t));
    }
    texture->SetName("gradient");
    texture->Apply();
    return Sprite::FromTexture(texture, "gradient");
}

}  // namespace engine
