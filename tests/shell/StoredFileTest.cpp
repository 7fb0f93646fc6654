#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"
#include "shell/StoredFile.h"

namespace {

namespace fs = std::filesystem;

struct TempFolder {
    fs::path path =
        fs::temp_directory_path() / ("verotile-stored-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
};

TEST(StoredFile, SavesIntoNewFoldersAndLoadsBack) {
    TempFolder folder;
    const std::string path = (folder.path / "4x4" / "12").string();
    EXPECT_EQ(shell::LoadStoredFile(path, shell::DecodeLevelData).status, shell::StoredFileStatus::Missing);
    EXPECT_FALSE(fs::exists(path));

    const core::LevelData level{0, {{7, core::BlockMoveDirection::Enum_Horizontal, -2}}, 4.5f, 0.0f, 0, 1};
    ASSERT_TRUE(shell::SaveStoredFile(path, shell::EncodeLevelData(level)));
    const auto loaded = shell::LoadStoredFile(path, shell::DecodeLevelData);
    EXPECT_EQ(loaded.status, shell::StoredFileStatus::Loaded);
    ASSERT_TRUE(loaded.value);
    EXPECT_EQ(*loaded.value, level);
}

TEST(StoredFile, SetsDamagedFilesAsideWithTheReason) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"cut short", {0, 1, 0}, "ends early"},
        {"another shape", shell::EncodeIntList({1, 2}), "not a saved level"},
        {"empty", {}, "ends early"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = (folder.path / "level").string();
        ASSERT_TRUE(engine::WriteFileAtomically(path, c.bytes));
        engine::Log::Clear();

        EXPECT_EQ(shell::LoadStoredFile(path, shell::DecodeLevelData).status,
                  shell::StoredFileStatus::Damaged);
        EXPECT_TRUE(engine::Log::ContainsError(c.reason));
        EXPECT_TRUE(engine::Log::ContainsError(path + ".bad"));
        std::vector<std::uint8_t> kept;
        ASSERT_TRUE(engine::ReadWholeFile(path + ".bad", kept));
        EXPECT_EQ(kept, c.bytes);
        // The next start finds no file and writes its default.
        EXPECT_EQ(shell::LoadStoredFile(path, shell::DecodeLevelData).status,
                  shell::StoredFileStatus::Missing);
    }
}

TEST(StoredFile, SaveFailureIsReported) {
    TempFolder folder;
    const std::string blocker = (folder.path / "seed").string();
    ASSERT_TRUE(engine::WriteFileAtomically(blocker, std::string_view("a file where a folder should be")));
    engine::Log::Clear();
    EXPECT_FALSE(shell::SaveStoredFile(blocker + "/cur_seed_3", shell::EncodeInt(3)));
    EXPECT_TRUE(engine::Log::ContainsError("cannot write"));
}

}  // namespace
