/*
 * Packs small sets of rectangles and plain-coloured textures and judges the outcome by its
 * properties: inside the canvas, no overlap, sizes and input order kept. Exact positions are left
 * open, so another placement strategy can still pass. The rectangle tests call PackRectangles
 * directly. The texture tests go through PackTextures, turn its fractional rectangles back into
 * pixels and compare colours there. Refused input is covered for both: an empty result from the
 * first, an error text from the second.
 */
#include "engine/gfx/TexturePacker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::PixelRect;
using engine::Texture;
using engine::TextureFormat;

// Rectangles are half-open, so neighbours that share an edge do not overlap: with x 0 and width
// 100 beside x 100, the test 100 < 100 is false. All four comparisons must hold for a real
// overlap.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::shared_ptr<Texture> Solid(int width, int height, engine::Color color,
                               TextureFormat format = TextureFormat::RGB24) {
    auto texture = std::make_shared<Texture>(width, height, format);
    texture->FillRect(0, 0, width, height, color);
    return texture;
}

TEST(PackRectangles, PlacesEveryRectangleInsideWithoutOverlapInInputOrder) {
    // Mixed sizes, given smallest first so that the packer's own sorting shows up if the
    // order were not restored.
    std::vector<PixelRect> sizes;
    // Widths step by 7 and wrap within 90, heights by 13 and wrap within 60, so the two do not
    // rise together: i = 5 gives 45 x 10 and i = 13 gives 11 x 54.
    for (int i = 0; i < 40; ++i) sizes.push_back({0, 0, 10 + (i * 7) % 90, 5 + (i * 13) % 60});
    const auto layout = engine::PackRectangles(sizes);
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->places.size(), sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const PixelRect& place = layout->places[i];
        EXPECT_EQ(place.width, sizes[i].width) << i;
        EXPECT_EQ(place.height, sizes[i].height) << i;
        EXPECT_GE(place.x, 0);
        EXPECT_GE(place.y, 0);
        EXPECT_LE(place.x + place.width, layout->width);
        EXPECT_LE(place.y + place.height, layout->height);
        // Comparing with the earlier places alone meets each pair once.
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(place, layout->places[j])) << i << " and " << j;
    }
    EXPECT_LE(std::max(layout->width, layout->height), engine::kMaxPackedSide);
}

TEST(PackRectangles, UsesNoGapsAndTheSmallestCanvas) {
    // Four 100-pixel squares fill a 256 x 256 canvas; 128 x 128 is too small for them.
    const std::vector<PixelRect> squares(4, PixelRect{0, 0, 100, 100});
    const auto layout = engine::PackRectangles(squares);
    ASSERT_TRUE(layout);
    // The area is compared, not the sides, so 128 x 512, which holds the four squares in one
    // column, would pass as well.
    EXPECT_EQ(layout->width * layout->height, 256 * 256);
    // 64 squares of 256 fill 2048 x 2048 exactly: no pixel between them.
    const std::vector<PixelRect> tiles(64, PixelRect{0, 0, 256, 256});
    const auto full = engine::PackRectangles(tiles);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->width, 2048);
    EXPECT_EQ(full->height, 2048);
}

TEST(PackRectangles, RefusesWhatDoesNotFit) {
    // The limits are probed one step past what fits: 2049 against a side of 2048, and 65 tiles
    // where the test above fills the canvas with 64.
    const std::vector<std::vector<PixelRect>> cases = {
        {},                                // nothing to pack
        {{0, 0, 2049, 1}},                 // one side too long
        std::vector<PixelRect>(65, {0, 0, 256, 256}),  // one tile too many
        {{0, 0, -1, 4}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_FALSE(engine::PackRectangles(cases[i])) << "case " << i;
}

TEST(PackTextures, CopiesPixelsToTheNormalisedRectangles) {
    const engine::Color red{1, 0, 0, 1};
    const engine::Color blue{0, 0, 1, 0.5f};
    // One opaque RGB24 source and one half-transparent RGBA32 source: the packed texture has to be
    // RGBA32 or the blue one would lose its alpha.
    const std::vector<std::shared_ptr<Texture>> textures = {Solid(30, 20, red),
                                                            Solid(10, 40, blue, TextureFormat::RGBA32)};
    const engine::PackResult packed = engine::PackTextures(textures);
    ASSERT_TRUE(packed.texture) << packed.error;
    EXPECT_EQ(packed.texture->format(), TextureFormat::RGBA32);
    ASSERT_EQ(packed.rects.size(), 2u);
    const float w = static_cast<float>(packed.texture->width());
    const float h = static_cast<float>(packed.texture->height());
    for (std::size_t i = 0; i < textures.size(); ++i) {
        const engine::Rect& r = packed.rects[i];
        EXPECT_FLOAT_EQ(r.width * w, static_cast<float>(textures[i]->width()));
        EXPECT_FLOAT_EQ(r.height * h, static_cast<float>(textures[i]->height()));
        const int x = static_cast<int>(r.x * w);
        const int y = static_cast<int>(r.y * h);
        // Two opposite corners are read, which catches a copy that is shifted or cut short. The
        // expected colour comes from the source texture and not from the constant, so any rounding
        // of the 0.5 alpha is the same on both sides.
        EXPECT_EQ(packed.texture->GetPixel(x, y), textures[i]->GetPixel(0, 0));
        EXPECT_EQ(packed.texture->GetPixel(x + textures[i]->width() - 1, y + textures[i]->height() - 1),
                  textures[i]->GetPixel(0, 0));
    }
}

TEST(PackTextures, NormalisedRectanglesGiveWholePixelsBack) {
    // Callers turn the rectangles back into pixels by multiplying with the texture size;
    // that must land on whole pixels, not 99.99999.
    std::vector<std::shared_ptr<Texture>> textures;
    // Widths run from 37 to 115 and heights from 29 to 97. The periods 7 and 5 give 35 different
    // sizes, and the last ten textures repeat the first ten.
    for (int i = 0; i < 45; ++i) textures.push_back(Solid(37 + i % 7 * 13, 29 + i % 5 * 17, engine::Color::White()));
    const engine::PackResult packed = engine::PackTextures(textures);
    ASSERT_TRUE(packed.texture) << packed.error;
    const float w = static_cast<float>(packed.texture->width());
    const float h = static_cast<float>(packed.texture->height());
    for (const engine::Rect& r : packed.rects) {
        // Compared exactly on purpose: EXPECT_FLOAT_EQ would accept a product just below a whole
        // number, which a cast to int then cuts to one pixel less.
        for (const float pixels : {r.x * w, r.width * w, r.y * h, r.height * h}) EXPECT_EQ(pixels, std::floor(pixels));
    }
}

TEST(PackTextures, ReportsFailures) {
    auto hidden = Solid(4, 4, engine::Color::White());
    hidden->SetReadable(false);
    const std::vector<std::vector<std::shared_ptr<Texture>>> cases = {
        {}, {nullptr}, {hidden}, {Solid(3000, 2, engine::Color::White())}};
    for (const auto& textures : cases) {
        const engine::PackResult packed = engine::PackTextures(textures);
        // A failure has to be complete: no texture, no rectangles left over, and some text saying
        // why. The wording itself is not checked.
        EXPECT_FALSE(packed.texture);
        EXPECT_TRUE(packed.rects.empty());
        EXPECT_FALSE(packed.error.empty());
    }
}

}  // namespace
