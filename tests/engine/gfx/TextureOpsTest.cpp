/*
 * Checks the scaling, copying and converting of textures and the lookup of sprites in an atlas, on
 * pictures small or regular enough to follow by hand. Scaling is held first against values worked
 * out from four texels, then against the texture's own bilinear sampling, and last, done in bands
 * of rows, against a scale done at once. Row 0 is the bottom row, and a refused operation shows as
 * a false result.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gfx/SpriteAtlas.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureScale.h"

namespace {

using engine::Color;
using engine::Texture;
using engine::TextureFormat;

// A 2 x 2 RGBA texture: black, white on the bottom row; red, blue on top.
std::shared_ptr<Texture> Checker() {
    auto texture = std::make_shared<Texture>(2, 2, TextureFormat::RGBA32);
    texture->SetPixels(0, 0, 2, 2, std::vector<Color>{{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 0, 0, 0}, {0, 0, 1, 1}});
    return texture;
}

void ExpectNear(Color actual, Color expected, const std::string& where) {
    EXPECT_NEAR(actual.r, expected.r, 0.01f) << where;
    EXPECT_NEAR(actual.g, expected.g, 0.01f) << where;
    EXPECT_NEAR(actual.b, expected.b, 0.01f) << where;
    EXPECT_NEAR(actual.a, expected.a, 0.01f) << where;
}

TEST(ScaleTexture, SamplesBilinearlyAtTheCornerOfEachTargetPixel) {
    const auto source = Checker();
    const auto scaled = engine::ScaleTexture(*source, 4, 4);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->format(), TextureFormat::RGBA32);
    // Target pixel x samples u = x / 4; texel centres sit at u = 0.25 and 0.75.
    struct Case { int x, y; Color expected; };
    // Counted in texels from the first centre, target pixel x lies at x / 4 * 2 - 0.5: -0.5 for 0,
    // which is clamped, then 0, 0.5 and 1. At (2, 2) each texel weighs a quarter, so green is (0 +
    // 1 + 0 + 0) / 4 = 0.25 and alpha (1 + 1 + 0 + 1) / 4 = 0.75.
    const Case cases[] = {
        {0, 0, {0, 0, 0, 1}},            // clamped to the bottom-left texel
        {1, 0, {0, 0, 0, 1}},            // u = 0.25: exactly the first centre
        {2, 0, {0.5f, 0.5f, 0.5f, 1}},   // halfway between black and white
        {3, 0, {1, 1, 1, 1}},
        {1, 2, {0.5f, 0, 0, 0.5f}},      // halfway up between black and red
        {2, 2, {0.5f, 0.25f, 0.5f, 0.75f}},  // the average of all four
    };
    for (const Case& c : cases) {
        ExpectNear(scaled->GetPixel(c.x, c.y), c.expected, std::to_string(c.x) + "," + std::to_string(c.y));
    }
    // Shrinking keeps the format and takes the bottom-left corner sample.
    const auto one = engine::ScaleTexture(*source, 1, 1);
    ASSERT_TRUE(one);
    // Black, and not the mean of the four texels, because the only pixel samples at u = v = 0.
    ExpectNear(one->GetPixel(0, 0), {0, 0, 0, 1}, "1x1");
}

TEST(ScaleTexture, EveryPixelIsTheBilinearSampleAtItsCorner) {
    struct Case {
        TextureFormat format;
        int width, height, targetWidth, targetHeight;
    };
    const Case cases[] = {{TextureFormat::RGBA32, 90, 50, 60, 33},
                          {TextureFormat::RGB24, 7, 5, 23, 11},
                          {TextureFormat::RGBA32, 1, 1, 3, 2}};
    for (const Case& c : cases) {
        Texture source(c.width, c.height, c.format);
        auto data = source.mutableData();
        // Cast to a byte, the pattern wraps round and varies between neighbouring texels and
        // channels, so a sample from the wrong place is likely to show.
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<std::uint8_t>((i * 37) ^ (i >> 3));
        const auto scaled = engine::ScaleTexture(source, c.targetWidth, c.targetHeight);
        ASSERT_TRUE(scaled);
        for (int y = 0; y < c.targetHeight; ++y) {
            for (int x = 0; x < c.targetWidth; ++x) {
                const Color sample =
                    source.GetPixelBilinear(static_cast<float>(x) / static_cast<float>(c.targetWidth),
                                            static_cast<float>(y) / static_cast<float>(c.targetHeight));
                const Color actual = scaled->GetPixel(x, y);
                // Compared as bytes, since the scaled texture stores bytes while the sample may
                // fall between two of them.
                ASSERT_EQ(engine::ChannelToByte(actual.r), engine::ChannelToByte(sample.r)) << x << "," << y;
                ASSERT_EQ(engine::ChannelToByte(actual.g), engine::ChannelToByte(sample.g)) << x << "," << y;
                ASSERT_EQ(engine::ChannelToByte(actual.b), engine::ChannelToByte(sample.b)) << x << "," << y;
                ASSERT_EQ(engine::ChannelToByte(actual.a), engine::ChannelToByte(sample.a)) << x << "," << y;
            }
        }
    }
}

// Scaled in bands of rows, as between frames, a texture gets the bytes of one scale.
TEST(ScaleTexture, BandsOfRowsGiveTheBytesOfOneScale) {
    Texture source(90, 70, TextureFormat::RGB24);
    auto data = source.mutableData();
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>((i * 37) ^ (i >> 3));
    const auto whole = engine::ScaleTexture(source, 40, 33);
    ASSERT_TRUE(whole);
    Texture banded(40, 33, TextureFormat::RGB24);
    // The bands start at 0, 8, 16, 24 and 32, and the last asks for rows up to 40 of a target with
    // 33, so ScaleTextureRows has to stop at the target's height.
    for (int row = 0; row < 33; row += 8) engine::ScaleTextureRows(source, banded, row, row + 8);
    EXPECT_TRUE(std::ranges::equal(banded.data(), whole->data()));
}

TEST(ScaleTexture, RefusesEmptyTargetsAndUnreadableSources) {
    const auto source = Checker();
    EXPECT_FALSE(engine::ScaleTexture(*source, 0, 4));
    EXPECT_FALSE(engine::ScaleTexture(*source, 4, -1));
    source->SetReadable(false);
    EXPECT_FALSE(engine::ScaleTexture(*source, 4, 4));
}

TEST(Texture, CopyRectAndConversionKeepPixels) {
    const auto source = Checker();
    const auto top = source->CopyRect(0, 1, 2, 1);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->width(), 2);
    EXPECT_EQ(top->GetPixel(1, 0), (Color{0, 0, 1, 1}));
    EXPECT_FALSE(source->CopyRect(1, 1, 2, 1));  // runs off the right edge

    const auto rgb = source->ConvertedTo(TextureFormat::RGB24);
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->GetPixel(0, 1), (Color{1, 0, 0, 1}));  // alpha dropped
    const auto back = rgb->ConvertedTo(TextureFormat::RGBA32);
    EXPECT_EQ(back->GetPixel(0, 1), (Color{1, 0, 0, 1}));  // opaque again

    Texture target(3, 3, TextureFormat::RGB24);
    // Takes the right column, white below blue, from (1, 0) and puts it at (2, 1), going from four
    // channels to three on the way.
    EXPECT_TRUE(target.CopyPixelsFrom(*source, 1, 0, 1, 2, 2, 1));
    EXPECT_EQ(target.GetPixel(2, 1), Color::White());
    EXPECT_EQ(target.GetPixel(2, 2), (Color{0, 0, 1, 1}));
    EXPECT_FALSE(target.CopyPixelsFrom(*source, 0, 0, 2, 2, 2, 2));  // target rectangle outside
    source->SetReadable(false);
    EXPECT_FALSE(target.CopyPixelsFrom(*source, 0, 0, 1, 1, 0, 0));
}

TEST(SpriteAtlas, LooksUpByNameAndHandsOutCopies) {
    auto page = std::make_shared<Texture>(64, 32, TextureFormat::RGBA32);
    engine::SpriteAtlas atlas("abc");
    auto a1 = engine::Sprite::Create(page, {0, 0, 32, 32}, {0.5f, 0.5f}, "A1");
    a1->SetBorder({1, 2, 3, 4});
    EXPECT_TRUE(atlas.Add(a1));
    EXPECT_TRUE(atlas.Add(engine::Sprite::Create(page, {32, 0, 32, 32}, {0, 0}, "B1")));
    // The name alone decides: the rectangle differs from that of the first A1, yet the sprite is
    // refused and the count stays at 2.
    EXPECT_FALSE(atlas.Add(engine::Sprite::Create(page, {0, 0, 1, 1}, {0, 0}, "A1")));
    EXPECT_EQ(atlas.spriteCount(), 2);

    const auto copy = atlas.GetSprite("A1");
    ASSERT_TRUE(copy);
    // The copy is a new sprite with a suffix to its name and the border carried over, but it
    // shares the page texture.
    EXPECT_NE(copy, a1);
    EXPECT_EQ(copy->name(), "A1(Clone)");
    EXPECT_EQ(copy->texture(), page);
    EXPECT_EQ(copy->rect(), a1->rect());
    EXPECT_EQ(copy->border(), a1->border());
    EXPECT_EQ(atlas.GetSprite("B1")->pivot(), engine::Vector2(0, 0));
    EXPECT_FALSE(atlas.GetSprite("C1"));
    // Names are matched with their case.
    EXPECT_FALSE(atlas.GetSprite("a1"));
}

}  // namespace
