/*
 * Builds small assets in memory for the tests: an atlas of 81 marks, a level bundle with one plain
 * picture, and an atlas with the two button sprites. Nothing is read from disk. Sprites share
 * ownership of their page, so the pages outlive these functions.
 */
#include "TestContent.h"

#include "engine/assets/BundleWriter.h"
#include "engine/gfx/ImageCodec.h"
#include "play/BlockPicture.h"

namespace test_content {

// Red encodes the column and green the row, from 0.1 to 0.9 for indices 0 to 8, so a pixel tells
// which mark it came from.
engine::Color MarkColor(int column, int row) {
    return {(column + 1) / 10.0f, (row + 1) / 10.0f, 0.5f, 1.0f};
}

engine::SpriteAtlas MarkAtlas(const std::string& skip) {
    auto page =
        std::make_shared<engine::Texture>(9 * kMarkWidth, 9 * kMarkHeight, engine::TextureFormat::RGBA32);
    engine::SpriteAtlas atlas("abc");
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            // Painted before the name test, so a skipped mark is absent from the atlas while its
            // area on the page stays filled.
            page->FillRect(column * kMarkWidth, row * kMarkHeight, kMarkWidth, kMarkHeight,
                           MarkColor(column, row));
            const std::string name = play::MarkName(column, row);
            if (name == skip) continue;
            const engine::Rect rect(static_cast<float>(column * kMarkWidth),
                                    static_cast<float>(row * kMarkHeight), kMarkWidth, kMarkHeight);
            atlas.Add(engine::Sprite::Create(page, rect, {0.5f, 0.5f}, name));
        }
    }
    return atlas;
}

std::shared_ptr<engine::AssetBundle> LevelBundle(int side) {
    engine::Texture picture(side, side, engine::TextureFormat::RGB24);
    picture.FillRect(0, 0, side, side, engine::Color::Hex(0x3366AA));
    engine::BundleWriter writer;
    writer.Add("1", engine::AssetType::Image, engine::EncodePng(picture));
    std::string error;
    return engine::AssetBundle::LoadFromMemory("large", writer.Bytes(), error);
}

std::shared_ptr<engine::SpriteAtlas> ButtonAtlas() {
    auto atlas = std::make_shared<engine::SpriteAtlas>("main");
    for (const char* name : {"on", "off"}) {
        // The page is left unpainted; the two sprites differ by name, and each has its own
        // texture.
        auto page = std::make_shared<engine::Texture>(4, 4, engine::TextureFormat::RGBA32);
        atlas->Add(engine::Sprite::FromTexture(page, name));
    }
    return atlas;
}

}  // namespace test_content
