/*
 * Checks the path from sprite records to a usable atlas: the text table that describes the
 * sprites, the bundle that carries it beside its page pictures, and the loader that joins the two.
 * AtlasFile packs records with two fixed pages, so a test varies only the records. Well-formed
 * records must come back as named sprites that share page textures, while damaged ones must give
 * no atlas and a logged reason. The last test finds an atlas by name through the redirected assets
 * folder.
 */
#include "engine/assets/AtlasLoader.h"

#include <gtest/gtest.h>

#include "BundleFixture.h"
#include "engine/assets/AtlasFormat.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"

namespace {

using engine::AssetType;
using engine::AtlasSpriteRecord;

// Two pages: "0" is 8 x 4 and "1" is 2 x 2.
std::vector<std::uint8_t> AtlasFile(const std::vector<AtlasSpriteRecord>& records) {
    // The page entries are named "0" and "1", and each record refers to its page by that entry
    // name. The table goes in as a further entry of type Atlas.
    engine::BundleWriter writer;
    writer.Add("0", AssetType::Image, testing_assets::SolidPng(8, 4, {1, 1, 1, 0.5f}, engine::TextureFormat::RGBA32));
    writer.Add("1", AssetType::Image, testing_assets::SolidPng(2, 2, {0, 0, 1, 1}));
    const std::string table = engine::FormatAtlasTable(records);
    writer.Add(std::string(engine::kAtlasTableEntry), AssetType::Atlas, {table.begin(), table.end()});
    return writer.Bytes();
}

// The fields are name, page, rectangle, pivot and border. "dot" starts at y 1 with height 3 and so
// ends exactly at the page height of 4, which is still inside.
const std::vector<AtlasSpriteRecord> kRecords = {
    {"panel", "0", {0, 0, 4, 4}, {0.5f, 0.5f}, {1.5f, 1, 1, 2}},
    {"dot", "0", {4, 1, 2, 3}, {0, 1}, {}},
    {"blue", "1", {0, 0, 2, 2}, {0.5f, 0.5f}, {}},
};

TEST(AtlasTable, RoundTripsAndRefusesMalformedLines) {
    // The fractions used, 0.5 and 1.5, are exact in binary, so the records can be compared for
    // equality after the trip through text.
    EXPECT_EQ(engine::ParseAtlasTable(engine::FormatAtlasTable(kRecords)).value(), kRecords);
    // Fields are split by tabs and the numbers inside a field by spaces. Each line breaks one
    // rule: too few numbers in a rectangle or pivot, no name, a negative width, a letter or nan
    // for a number, or no tabs at all.
    for (const char* line : {"a\t0\t0 0 1\t0.5 0.5\t0 0 0 0", "a\t0\t0 0 1 1\t0.5\t0 0 0 0",
                             "\t0\t0 0 1 1\t0.5 0.5\t0 0 0 0", "a\t0\t0 0 -1 1\t0.5 0.5\t0 0 0 0",
                             "a\t0\t0 0 1 x\t0.5 0.5\t0 0 0 0", "a\t0\t0 0 1 1\tnan 0.5\t0 0 0 0", "a b c"}) {
        const auto parsed = engine::ParseAtlasTable(std::string("ok\t0\t0 0 1 1\t0 0\t0 0 0 0\n") + line);
        EXPECT_FALSE(parsed) << line;
        EXPECT_NE(parsed.error().find("line 2"), std::string::npos) << parsed.error();
    }
}

TEST(AtlasLoader, BuildsNamedSpritesOnSharedPages) {
    std::string error;
    const auto file = engine::AssetBundle::LoadFromMemory("main", AtlasFile(kRecords), error);
    ASSERT_TRUE(file) << error;
    const auto atlas = engine::LoadSpriteAtlas(*file, "main");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->spriteCount(), 3);
    const auto panel = atlas->GetSprite("panel");
    const auto dot = atlas->GetSprite("dot");
    ASSERT_TRUE(panel && dot);
    // Both sprites lie on page "0", so they must share one texture object and not two decoded
    // copies.
    EXPECT_EQ(panel->texture(), dot->texture());
    EXPECT_EQ(dot->rect(), engine::Rect(4, 1, 2, 3));
    EXPECT_EQ(dot->pivot(), engine::Vector2(0, 1));
    EXPECT_EQ(panel->border(), (engine::SpriteBorder{1.5f, 1, 1, 2}));
    EXPECT_EQ(panel->texture()->format(), engine::TextureFormat::RGBA32);
    EXPECT_EQ(atlas->GetSprite("blue")->texture()->GetPixel(1, 1), (engine::Color{0, 0, 1, 1}));
    EXPECT_FALSE(atlas->GetSprite("missing"));
}

TEST(AtlasLoader, RefusesDamagedAtlases) {
    struct Case {
        const char* what;
        std::vector<AtlasSpriteRecord> records;
        const char* reason;
    };
    // In the first case x 1 plus width 2 gives 3, past the page width of 2. In the third, the page
    // name refers to an entry that does exist but holds the table, not a picture.
    const Case cases[] = {
        {"sprite past the page edge", {{"wide", "1", {1, 0, 2, 2}, {}, {}}}, "outside its page"},
        {"unknown page", {{"lost", "7", {0, 0, 1, 1}, {}, {}}}, "page \"7\""},
        {"page that is a table", {{"self", "sprites", {0, 0, 1, 1}, {}, {}}}, "page \"sprites\""},
        {"name twice", {{"a", "0", {0, 0, 1, 1}, {}, {}}, {"a", "1", {0, 0, 1, 1}, {}, {}}}, "appears twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto file = engine::AssetBundle::LoadFromMemory("bad", AtlasFile(c.records), error);
        // The bundle itself must still load, because the damage lies in the table's contents and
        // not in the bundle's index. Only the atlas loader can notice it.
        ASSERT_TRUE(file) << error;
        engine::Log::Clear();
        EXPECT_FALSE(engine::LoadSpriteAtlas(*file, "bad")) << c.what;
        EXPECT_TRUE(engine::Log::ContainsError(c.reason)) << c.what;
    }
    engine::BundleWriter noTable;
    // An entry with the table's name but of type text does not count as a table.
    noTable.AddText("sprites", "not an atlas entry");
    std::string error;
    const auto file = engine::AssetBundle::LoadFromMemory("plain", noTable.Bytes(), error);
    EXPECT_FALSE(engine::LoadSpriteAtlas(*file, "plain"));
}

TEST(AtlasLoader, LoadsByNameFromTheResourcesFolder) {
    testing_assets::TempFolder folder;
    engine::AssetsFolder::SetOverride(folder.path());
    // Resources is asked for only after the override is set, so these directories are made inside
    // the temporary folder.
    std::filesystem::create_directories(engine::AssetsFolder::Resources());
    ASSERT_TRUE(engine::WriteFileAtomically(engine::JoinPath(engine::AssetsFolder::Resources(), "abc"), AtlasFile(kRecords)));
    const auto atlas = engine::LoadSpriteAtlas("abc");
    EXPECT_FALSE(engine::LoadSpriteAtlas("home"));  // no such file
    // The override is global. It is cleared before atlas is checked, since a failing ASSERT leaves
    // the test at once.
    engine::AssetsFolder::ClearOverride();
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->name(), "abc");
    EXPECT_EQ(atlas->spriteCount(), 3);
}

}  // namespace
