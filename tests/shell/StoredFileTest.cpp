/*
 * Exercises saving and loading of progress files on a real file system, above all when something
 * is wrong with the file. A load ends as Loaded, Missing, Damaged or Unavailable. A damaged file
 * is moved to a name ending in .bad, which frees its own name for the next save. When the obstacle
 * can neither be read nor moved, the path is remembered as unavailable and saves to it are refused
 * while the obstacle stands. Each test works in its own temporary folder and reads the log to see
 * that the problem was reported.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"
#include "shell/StoredFile.h"

namespace {

namespace fs = std::filesystem;

// The process id and the test's name keep tests that run at the same time apart. The name is taken
// from the running test, so this can only be created inside one. The folder goes when the scope
// ends, also when an ASSERT leaves the test early.
struct TempFolder {
    fs::path path =
        fs::temp_directory_path() / ("verotile-stored-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
};

TEST(StoredFile, SavesIntoNewFoldersAndLoadsBack) {
    TempFolder folder;
    // Neither of the two folders exists yet, so the save has to create both.
    const std::string path = (folder.path / "4x4" / "12").string();
    EXPECT_EQ(shell::LoadStoredFile(path, shell::DecodeLevelData).status, shell::StoredFileStatus::Missing);
    // Loading must not leave an empty file or folder behind.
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
    // The second case is a readable stream that holds a list instead of a level, so a file can be
    // damaged by its content as well as by its length.
    const Case cases[] = {
        {"cut short", {0, 1, 0}, "ends early"},
        {"another shape", shell::EncodeIntList({1, 2}), "not a saved level"},
        {"empty", {}, "ends early"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case. A .bad file left from the case before would be moved along
        // and blur what is checked.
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
    // A plain file stands where the save needs a folder. This fails for every user, while a folder
    // without write permission would not stop an administrator.
    const std::string blocker = (folder.path / "seed").string();
    ASSERT_TRUE(engine::WriteFileAtomically(blocker, std::string_view("a file where a folder should be")));
    engine::Log::Clear();
    EXPECT_FALSE(shell::SaveStoredFile(blocker + "/cur_seed_3", shell::EncodeInt(3)));
    EXPECT_TRUE(engine::Log::ContainsError("cannot write"));
}

std::vector<std::uint8_t> Bytes(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    engine::ReadWholeFile(path, bytes);
    return bytes;
}

// What stands in place of a progress file, what loading it gives, and whether the next
// save may write: a file that cannot be read or set aside is never written over.
TEST(StoredFile, WhatCannotBeReadOrSetAsideIsNeverWrittenOver) {
    using Status = shell::StoredFileStatus;
    const auto damaged = std::vector<std::uint8_t>{0, 1, 0};
    struct Case {
        const char* name;
        // Puts the obstacle at the path it is given, before the load.
        std::function<void(const std::string&)> make;
        Status status;
        // What the save after the load must return.
        bool saved;
        std::function<void(const std::string&)> check;  // after the save
    };
    // The ASSERT leaves only this lambda, not the test around it.
    const auto write = [](const std::string& path, const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(engine::WriteFileAtomically(path, bytes));
    };
    // The folder and the pipe can be renamed, so they move aside and the save goes ahead. The link
    // points to itself and cannot be followed, so it stays. In the last case all five kept names
    // are taken, and the oldest is a folder with something in it. It does not give way, so no copy
    // can move up and the damaged file has to stay where it is.
    const Case cases[] = {
        {"a folder", [](const std::string& p) { fs::create_directories(p + "/inside"); }, Status::Damaged, true,
         [](const std::string& p) { EXPECT_TRUE(fs::is_directory(p + ".bad/inside")); }},
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, Status::Damaged, true,
         [](const std::string& p) { EXPECT_EQ(fs::status(p + ".bad").type(), fs::file_type::fifo); }},
        {"a symbolic link loop", [](const std::string& p) { fs::create_symlink(fs::path(p).filename(), p); },
         Status::Unavailable, false, [](const std::string& p) { EXPECT_TRUE(fs::is_symlink(p)); }},
        {"damaged beside a folder named .bad",
         [&](const std::string& p) { write(p, damaged); fs::create_directories(p + ".bad/inside"); }, Status::Damaged,
         true,
         [&](const std::string& p) {
             // The newest damage takes the name .bad, and what stood there before moves on to
             // .bad.2 with its content.
             EXPECT_EQ(Bytes(p + ".bad"), damaged);
             EXPECT_TRUE(fs::is_directory(p + ".bad.2/inside"));
         }},
        {"damaged, every copy kept and the oldest cannot go",
         [&](const std::string& p) {
             write(p, damaged);
             for (const char* copy : {".bad", ".bad.2", ".bad.3", ".bad.4"}) write(p + copy, {1});
             fs::create_directories(p + ".bad.5/inside");
         },
         Status::Unavailable, false, [&](const std::string& p) { EXPECT_EQ(Bytes(p), damaged); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = (folder.path / "level_status_3x3").string();
        c.make(path);
        engine::Log::Clear();
        EXPECT_EQ(shell::LoadStoredFile(path, shell::DecodeIntList).status, c.status);
        // The refusal comes from what the load just before found out about this path, so the two
        // calls must stay in this order.
        EXPECT_EQ(shell::SaveStoredFile(path, shell::EncodeIntList({4})), c.saved);
        c.check(path);
        if (c.saved) {
            // A save that succeeded must also have put the new list at the original path.
            EXPECT_EQ(shell::DecodeIntList(Bytes(path)).value(), std::vector<std::int32_t>{4});
        } else {
            EXPECT_TRUE(engine::Log::ContainsError("not saved"));
        }
        // Every case uses the same path, because the folder's name depends only on the process and
        // the test. Without this, one case's refusal could carry over into the next.
        shell::ForgetUnavailableFiles();
    }
}

TEST(StoredFile, SavesResumeOnceTheObstacleIsGone) {
    TempFolder folder;
    const std::string path = (folder.path / "level_status_4x4").string();
    // The target is looked up in the link's own folder, so the link leads back to itself.
    fs::create_symlink("level_status_4x4", path);
    ASSERT_EQ(shell::LoadStoredFile(path, shell::DecodeIntList).status, shell::StoredFileStatus::Unavailable);
    EXPECT_FALSE(shell::SaveStoredFile(path, shell::EncodeIntList({1})));
    // Readable again, with content this run never loaded: that is kept, then the save goes on.
    fs::remove(path);
    // Stands for progress that appeared after the failed load. Writing over it unseen would lose
    // it, so the save first moves it to .bad.
    ASSERT_TRUE(engine::WriteFileAtomically(path, shell::EncodeIntList({1, 2, 3})));
    EXPECT_TRUE(shell::SaveStoredFile(path, shell::EncodeIntList({7})));
    EXPECT_EQ(shell::DecodeIntList(Bytes(path)).value(), std::vector<std::int32_t>{7});
    EXPECT_EQ(shell::DecodeIntList(Bytes(path + ".bad")).value(), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(StoredFile, EveryDamageIsKeptUpToALimit) {
    TempFolder folder;
    const std::string path = (folder.path / "userdata").string();
    // One round more than the limit. Each file holds only its round's number, so the bytes show
    // which damage ended up under which name.
    for (std::uint8_t damage = 1; damage <= shell::kKeptDamagedCopies + 1; ++damage) {
        ASSERT_TRUE(engine::WriteFileAtomically(path, std::vector<std::uint8_t>{damage}));
        // The load moves the file away, so the next round writes to a free path.
        ASSERT_EQ(shell::LoadStoredFile(path, shell::DecodeUserData).status, shell::StoredFileStatus::Damaged);
    }
    // The newest is PATH.bad, older ones count up; the first damage was dropped.
    EXPECT_EQ(Bytes(path + ".bad"), std::vector<std::uint8_t>{6});
    // With six rounds and five names, the numbers run from 6 at .bad down to 2 at .bad.5, and 1 is
    // gone.
    EXPECT_EQ(Bytes(path + ".bad.2"), std::vector<std::uint8_t>{5});
    EXPECT_EQ(Bytes(path + ".bad.5"), std::vector<std::uint8_t>{2});
    EXPECT_FALSE(fs::exists(path + ".bad.6"));
}

}  // namespace
