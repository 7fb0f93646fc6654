/*
 * Checks the bundle's binary format by writing a valid file, changing chosen bytes and expecting
 * the reader to refuse it with a fitting reason. The damage cases depend on the exact byte layout
 * of TwoEntries, so a change to the format or to those entries means working out their offsets
 * again. The remaining tests cover bundles with nothing in them and the names the writer accepts.
 */
#include "engine/assets/AssetBundle.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/BundleWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Two entries: "a" (text "hello") and "bb" (audio, 4 bytes). The index runs from byte
// 16 to 57: entry "a" holds its offset at 20 and its size at 28, entry "bb" at 41 and 49.
Bytes TwoEntries() {
    engine::BundleWriter writer;
    writer.AddText("a", "hello");
    writer.Add("bb", engine::AssetType::Audio, {1, 2, 3, 4});
    return writer.Bytes();
}

// Writes the lowest count bytes of value, least significant first, as the format stores its
// numbers. Put(b, 8, 2, 4) leaves 2, 0, 0, 0 at bytes 8 to 11.
void Put(Bytes& bytes, std::size_t at, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(BundleReader, ReadsWhatTheWriterWrote) {
    std::string error;
    const auto bundle = engine::AssetBundle::LoadFromMemory("test", TwoEntries(), error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"a", "bb"}));
    EXPECT_TRUE(bundle->Contains("bb"));
    // "b" is only the beginning of "bb", so this shows that names are matched whole.
    EXPECT_FALSE(bundle->Contains("b"));
    EXPECT_EQ(bundle->LoadText("a"), "hello");
    EXPECT_EQ(bundle->LoadBytes("bb"), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(bundle->Find("bb")->type, engine::AssetType::Audio);
}

TEST(BundleReader, RefusesDamagedFiles) {
    const Bytes good = TwoEntries();
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        const char* reason;
    };
    // The header has the version at byte 8 and the entry count at 12. An entry is a type byte, a
    // two-byte name length, the name, then offset and size of eight bytes each: "a" has its type
    // at 16, length at 17 and name at 19. In the wrap-around case the size is the largest 64-bit
    // number, so offset plus size comes out as offset minus 1, and a check of the sum alone would
    // let it pass.
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "too short"},
        {"cut in the header", [](Bytes& b) { b.resize(10); }, "too short"},
        {"cut in the index", [](Bytes& b) { b.resize(30); }, ""},
        {"cut in the last payload", [](Bytes& b) { b.pop_back(); }, "outside the file"},
        {"wrong magic", [](Bytes& b) { b[0] = 'X'; }, "wrong magic"},
        {"newer version", [](Bytes& b) { Put(b, 8, 2, 4); }, "version 2"},
        {"absurd entry count", [](Bytes& b) { Put(b, 12, 0xFFFFFFFF, 4); }, "entry count"},
        {"one entry more than the index holds", [](Bytes& b) { Put(b, 12, 3, 4); }, ""},
        {"unknown type", [](Bytes& b) { b[16] = 9; }, "unknown type"},
        {"empty name", [](Bytes& b) { Put(b, 17, 0, 2); }, "name length"},
        {"name past the end", [](Bytes& b) { Put(b, 17, 255, 2); }, ""},
        {"offset beyond the end", [](Bytes& b) { Put(b, 20, 1000, 8); }, "outside the file"},
        {"size beyond the end", [](Bytes& b) { Put(b, 28, 1000, 8); }, "outside the file"},
        {"offset plus size wraps around", [](Bytes& b) { Put(b, 49, ~std::uint64_t{0}, 8); }, "outside the file"},
        {"payload inside the index", [](Bytes& b) { Put(b, 20, 0, 8); }, "overlaps"},
        {"payloads overlap", [](Bytes& b) { Put(b, 41, 59, 8); }, "overlaps"},
        {"same name twice",
         [](Bytes& b) {
             // Since the writer refuses a repeated name, the duplicate is made from two names that
             // differ in one letter. The first entry takes bytes 16 to 36, so the second has its
             // type at 37, its length at 38 and its name at 40.
             engine::BundleWriter writer;
             writer.AddText("aa", "x");
             writer.AddText("ab", "y");
             b = writer.Bytes();
             b[41] = 'a';  // the second name, at bytes 40 and 41, becomes "aa"
         },
         "appears twice"},
    };
    for (const Case& c : cases) {
        // Each case starts from a new copy, so damage does not add up from one case to the next.
        Bytes damaged = good;
        c.damage(damaged);
        std::string error;
        EXPECT_FALSE(engine::AssetBundle::LoadFromMemory("damaged", damaged, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // The error must also carry the bundle name given to LoadFromMemory, so that a message
        // tells which file is at fault.
        EXPECT_NE(error.find("damaged"), std::string::npos) << c.what << ": " << error;
    }
}

TEST(BundleReader, EmptyBundleAndEmptyPayloadsAreValid) {
    std::string error;
    const auto empty = engine::AssetBundle::LoadFromMemory("empty", engine::BundleWriter().Bytes(), error);
    ASSERT_TRUE(empty) << error;
    EXPECT_TRUE(empty->GetAllAssetNames().empty());

    engine::BundleWriter writer;
    writer.AddText("blank", "");
    writer.AddText("next", "x");
    const auto bundle = engine::AssetBundle::LoadFromMemory("blank", writer.Bytes(), error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->LoadText("blank"), "");
    EXPECT_EQ(bundle->LoadText("next"), "x");
}

TEST(BundleWriter, RefusesBadNames) {
    engine::BundleWriter writer;
    EXPECT_TRUE(writer.AddText("1", "a"));
    EXPECT_FALSE(writer.AddText("1", "b"));
    EXPECT_FALSE(writer.AddText("", "c"));
    // The longest name accepted is 255 characters; 256 is one too many.
    EXPECT_FALSE(writer.AddText(std::string(256, 'n'), "d"));
    EXPECT_TRUE(writer.AddText(std::string(255, 'n'), "e"));
}

}  // namespace
