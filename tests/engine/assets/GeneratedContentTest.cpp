// The content that make-assets wrote into this build's assets folder, read back
// through the engine as the game reads it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AtlasLoader.h"
#include "engine/io/DataFolder.h"
#include "tools/make-assets/pictures/LevelPictures.h"

namespace {

// A failed load is reported here with its reason, but the null pointer is still returned, so
// callers must test it before use.
std::shared_ptr<engine::AssetBundle> Streaming(const std::string& name) {
    std::string error;
    auto bundle = engine::AssetBundle::LoadFromFile(engine::JoinPath(engine::AssetsFolder::StreamingAssets(), name), error);
    EXPECT_TRUE(bundle) << error;
    return bundle;
}

TEST(GeneratedContent, LevelPicturesAndThumbnailsMatch) {
    const auto large = Streaming("large");
    const auto small = engine::LoadSpriteAtlas("small");
    ASSERT_TRUE(large && small);
    const std::vector<std::string> names = large->GetAllAssetNames();
    ASSERT_EQ(names.size(), static_cast<std::size_t>(art::LevelPictureCount()));
    ASSERT_EQ(small->spriteCount(), static_cast<int>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Names must come back in numeric order, "1", "2" and so on up to the count. Sorted as
        // text, "10" would stand before "2" and this would fail.
        EXPECT_EQ(names[i], std::to_string(i + 1));
        const auto thumbnail = small->GetSprite(names[i]);
        ASSERT_TRUE(thumbnail) << names[i];
        // The size is taken from the sprite's rect, since an atlas texture is shared by many
        // sprites and says nothing about one of them.
        EXPECT_EQ(thumbnail->rect().width, thumbnail->rect().height);
    }
    // Only the first and the last picture are decoded at full size; those between are checked by
    // name and thumbnail alone.
    for (const std::string& name : {names.front(), names.back()}) {
        const auto picture = large->LoadSprite(name);
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->texture()->width(), 1080);
        EXPECT_EQ(picture->texture()->height(), 1080);
        EXPECT_EQ(picture->texture()->format(), engine::TextureFormat::RGB24);
        EXPECT_TRUE(picture->texture()->isReadable());
    }
}

TEST(GeneratedContent, MarksCoverEveryBlockOfTheLargestBoard) {
    const auto abc = engine::LoadSpriteAtlas("abc");
    ASSERT_TRUE(abc);
    // Nine columns, A to I, times nine rows make 81. With the loop below finding every one of
    // these names, there is no room for a stray sprite.
    EXPECT_EQ(abc->spriteCount(), 81);
    const auto first = abc->GetSprite("A1");
    ASSERT_TRUE(first);
    for (char column = 'A'; column <= 'I'; ++column) {
        for (int row = 1; row <= 9; ++row) {
            // Builds names such as "A1" or "I9" from the column letter and the row number.
            const auto mark = abc->GetSprite(std::string(1, column) + std::to_string(row));
            ASSERT_TRUE(mark) << column << row;
            // All marks must be as large as "A1", whichever block they belong to.
            EXPECT_EQ(mark->rect().size(), first->rect().size()) << column << row;
            EXPECT_TRUE(mark->texture()->isReadable());
        }
    }
}

TEST(GeneratedContent, SoundsLanguageAndFonts) {
    const auto sound = Streaming("sound");
    ASSERT_TRUE(sound);
    for (const char* name : {"music", "click", "move", "win"}) {
        const auto clip = sound->LoadBytes(name);
        ASSERT_TRUE(clip) << name;
        // 44 bytes is the size of a plain WAV header, so a longer clip holds more than that. This
        // check also has to precede the next one, which reads the first four bytes.
        ASSERT_GT(clip->size(), 44u) << name;
        EXPECT_EQ(std::string(clip->begin(), clip->begin() + 4), "RIFF") << name;
    }
    EXPECT_TRUE(Streaming("language"));
    for (const char* font : {"Roboto-Regular.ttf", "Roboto-Medium.ttf", "Roboto-Bold.ttf", "NotoSansCJKsc-Regular.otf",
                             "NotoSansCJKsc-Bold.otf"}) {
        // Fonts are looked up as plain files, not as bundle entries. A missing one makes
        // is_regular_file return false, so the loop goes on and names each absent font.
        EXPECT_TRUE(std::filesystem::is_regular_file(engine::JoinPath(engine::AssetsFolder::Fonts(), font))) << font;
    }
}

}  // namespace
