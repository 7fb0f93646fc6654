/*
 * Checks the tools that prepare image assets: packing sprites into atlas pages, shrinking pictures
 * and fitting captions. The atlas test makes a full round trip, writing a bundle to a temporary
 * file and reading it back through the engine's loader, so writer and loader must agree on names,
 * rectangles, borders and pixels. The other tests work in memory and compare against small values
 * worked out by hand or widths measured with the same font.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/assets/AtlasLoader.h"
#include "tools/make-assets/AtlasBuilder.h"
#include "tools/make-assets/Raster.h"
#include "tools/make-assets/TextRenderer.h"

namespace {

using engine::Color;
using engine::Texture;
using engine::TextureFormat;

std::shared_ptr<Texture> Solid(int size, Color color) {
    auto texture = std::make_shared<Texture>(size, size, TextureFormat::RGB24);
    texture->FillRect(0, 0, size, size, color);
    return texture;
}

TEST(WriteAtlas, SpillsOntoMorePagesAndKeepsEverySpriteExact) {
    // The process id keeps test runs going on at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("verotile-atlas-" + std::to_string(::getpid()));
    // 70 thumbnails: one 2048 page holds 64 of them with their padding.
    std::vector<tools::AtlasItem> items;
    for (int i = 0; i < 70; ++i) {
        // Red rises by 1/70 per sprite, about 3.6 byte steps, so no two neighbours store the same
        // colour and a swapped sprite shows.
        items.push_back({std::to_string(i + 1), Solid(254, {i / 70.0f, 1.0f - i / 70.0f, 0.5f, 1}), {}});
    }
    items[3].border = {1, 2, 3, 4};
    ASSERT_TRUE(tools::WriteAtlas(items, TextureFormat::RGB24, path.string()));
    std::string error;
    const auto file = engine::AssetBundle::LoadFromFile(path.string(), error);
    // Removed before the check, so a failed load leaves nothing behind. The last assertion of this
    // test also needs the path to be free.
    std::filesystem::remove(path);
    ASSERT_TRUE(file) << error;
    const auto atlas = engine::LoadSpriteAtlas(*file, "small");
    ASSERT_TRUE(atlas);
    // The loop below indexes by number, so a wrong count must end the test.
    ASSERT_EQ(atlas->spriteCount(), 70);
    EXPECT_NE(atlas->sprites().front()->texture(), atlas->sprites().back()->texture());
    for (int i = 0; i < 70; ++i) {
        const auto& sprite = atlas->sprites()[i];
        EXPECT_EQ(sprite->name(), std::to_string(i + 1));
        const engine::Rect& r = sprite->rect();
        ASSERT_EQ(r.size(), engine::Vector2(254, 254));
        const Texture& page = *sprite->texture();
        // Read from the source texture instead of computed again from i / 70, so both sides have
        // been through the same pixel storage.
        const Color expected = items[i].picture->GetPixel(0, 0);
        EXPECT_EQ(page.GetPixel(static_cast<int>(r.x), static_cast<int>(r.y)), expected) << i;
        // xMax and yMax lie one past the last pixel, so this is the corner opposite to the one
        // above.
        EXPECT_EQ(page.GetPixel(static_cast<int>(r.xMax()) - 1, static_cast<int>(r.yMax()) - 1), expected) << i;
    }
    EXPECT_EQ(atlas->sprites()[3]->border(), (engine::SpriteBorder{1, 2, 3, 4}));
    // Each page ends where its last sprite and padding do: no empty rows or columns.
    std::map<const Texture*, std::pair<float, float>> extents;
    for (const auto& sprite : atlas->sprites()) {
        // The first sprite of a page creates its entry as 0, 0, from which the maxima grow.
        auto& [right, top] = extents[sprite->texture().get()];
        right = std::max(right, sprite->rect().xMax() + 1);
        top = std::max(top, sprite->rect().yMax() + 1);
    }
    for (const auto& [page, extent] : extents) {
        EXPECT_EQ(page->width(), extent.first);
        EXPECT_EQ(page->height(), extent.second);
    }

    // With a pixel of padding on both sides the picture needs 2047 + 2 = 2049, one more than a
    // page has.
    const std::vector<tools::AtlasItem> tooLarge = {{"wall", Solid(2047, Color::White()), {}}};
    EXPECT_FALSE(tools::WriteAtlas(tooLarge, TextureFormat::RGB24, path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ResizeByArea, AveragesTheCoveredSourcePixels) {
    // A row of 0, 90, 180 (red) shrunk to two pixels: each covers one and a half.
    Texture row(3, 1, TextureFormat::RGB24);
    row.SetPixels(0, 0, 3, 1, std::vector<Color>{{0, 0, 0, 1}, {90 / 255.0f, 0, 0, 1}, {180 / 255.0f, 0, 0, 1}});
    const auto halved = tools::ResizeByArea(row, 2, 1);
    EXPECT_EQ(engine::ChannelToByte(halved->GetPixel(0, 0).r), 30);   // (0 + 0.5 * 90) / 1.5
    EXPECT_EQ(engine::ChannelToByte(halved->GetPixel(1, 0).r), 150);  // (0.5 * 90 + 180) / 1.5
    // White beside transparent black stays white at half alpha: no dark fringe.
    Texture checker(2, 2, TextureFormat::RGBA32);
    // Colour is weighted by alpha: the two white pixels alone decide it, where a plain average
    // would give a mid grey. Alpha is the plain mean, 0.5 * 255 = 127.5, rounded to 128.
    checker.SetPixels(0, 0, 2, 2, std::vector<Color>{{1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}});
    const auto one = tools::ResizeByArea(checker, 1, 1);
    EXPECT_EQ(one->format(), TextureFormat::RGBA32);
    EXPECT_EQ(engine::ChannelToByte(one->GetPixel(0, 0).g), 255);
    EXPECT_EQ(engine::ChannelToByte(one->GetPixel(0, 0).a), 128);
}

TEST(TextRenderer, ShortensCaptionsWithAnEllipsisToFit) {
    tools::TextRenderer font(VEROTILE_ROBOTO_DIR "/Roboto-Regular.ttf", 22);
    ASSERT_TRUE(font.ok());
    // The limit is the exact width of a drawn caption, so the next check shows that a text which
    // just fits stays unchanged.
    const int width = font.Draw("button_round", Color::White())->width();
    EXPECT_EQ(font.Shorten("button_round", width), "button_round");
    for (const std::string& text : {std::string("button_round_danger"), std::string("buttön_röund_dänger")}) {
        const std::string shortened = font.Shorten(text, width);
        EXPECT_TRUE(shortened.ends_with("\u2026")) << shortened;
        EXPECT_LE(font.Draw(shortened, Color::White())->width(), width) << shortened;
        // The ellipsis takes three bytes in UTF-8, so what precedes it must be an unchanged
        // beginning of the text. More than 8 bytes in total means at least six kept.
        EXPECT_EQ(text.compare(0, shortened.size() - 3, shortened, 0, shortened.size() - 3), 0) << shortened;
        EXPECT_GT(shortened.size(), 8u) << "keeps as much as fits";
    }
}

}  // namespace
