#include "engine/gfx/TurnTexture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Color;
using engine::Texture;

float AlphaAt(const engine::TurnedPicture& turned, int x, int y) {
    return turned.texture->GetPixel(x - turned.left, y - turned.bottom).a;
}

// A square turned 45° about (50, 50): solid inside, clear outside, and its slanted edges
// soft, with no pixel of the edge either fully on or fully off where the edge crosses it.
TEST(TurnTexture, TurnedEdgesAreSmoothAndTheInsideSolid) {
    Texture white(8, 8, engine::TextureFormat::RGBA32);
    white.FillRect(0, 0, 8, 8, Color::White());
    for (const Texture* texture : {static_cast<const Texture*>(&white), static_cast<const Texture*>(nullptr)}) {
        const auto turned = engine::TurnTexture(texture, {0, 0, 8, 8}, {50.0f, 50.0f}, {40.0f, 40.0f}, 45.0f,
                                                Color{1.0f, 0.5f, 0.25f, 1.0f});
        ASSERT_TRUE(turned.texture);
        EXPECT_FLOAT_EQ(AlphaAt(turned, 50, 50), 1.0f);
        const Color inside = turned.texture->GetPixel(50 - turned.left, 50 - turned.bottom);
        EXPECT_NEAR(inside.g, 0.5f, 0.01f) << "tinted";
        EXPECT_FLOAT_EQ(AlphaAt(turned, 50 + 19, 50 + 19), 0.0f) << "the corner of the upright box is outside";
        // Across the upper right edge (x + y = 100 + 20 * sqrt 2) the cover goes from full to
        // none through a partly covered pixel on every column.
        const float reach = 20.0f * std::sqrt(2.0f);
        int softColumns = 0;
        for (int x = 52; x < 48 + static_cast<int>(reach); ++x) {
            const int edge = static_cast<int>(100.0f + reach) - x;
            bool soft = false;
            for (int y = edge - 2; y <= edge + 1; ++y) {
                const float alpha = AlphaAt(turned, x, y);
                soft |= alpha > 0.1f && alpha < 0.9f;
            }
            EXPECT_EQ(AlphaAt(turned, x, edge - 3), 1.0f);
            EXPECT_EQ(AlphaAt(turned, x, edge + 2), 0.0f);
            softColumns += soft;
        }
        EXPECT_GE(softColumns, 20) << (texture ? "textured" : "solid");
    }
}

// Mirrored and upright sampling: a picture red on its left half, blue on its right.
TEST(TurnTexture, SamplesTheSourceRectangleTheRightWayRound) {
    Texture picture(4, 2, engine::TextureFormat::RGB24);
    picture.FillRect(0, 0, 2, 2, Color{1, 0, 0, 1});
    picture.FillRect(2, 0, 2, 2, Color{0, 0, 1, 1});
    for (const float sign : {1.0f, -1.0f}) {
        // A turn of 180° is the picture mirrored both ways; mirroring x again leaves it upside down.
        const auto turned =
            engine::TurnTexture(&picture, {0, 0, 4, 2}, {20, 20}, {sign * 20, 10}, 180.0f, Color::White());
        ASSERT_TRUE(turned.texture);
        const Color left = turned.texture->GetPixel(13 - turned.left, 20 - turned.bottom);
        EXPECT_GT(sign > 0 ? left.b : left.r, 0.9f) << sign;
    }
}

}  // namespace
