#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"

namespace {

namespace fs = std::filesystem;

struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("verotile-io-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
};

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Log, KeepsLinesForQueries) {
    engine::Log::Clear();
    engine::Log::Info("loaded the bundle large");
    engine::Log::Error("cannot read level_status_3x3");
    EXPECT_TRUE(engine::Log::Contains("bundle large"));
    EXPECT_TRUE(engine::Log::ContainsError("level_status_3x3"));
    EXPECT_FALSE(engine::Log::ContainsError("bundle large"));
    ASSERT_EQ(engine::Log::Lines().size(), 2u);
    EXPECT_EQ(engine::Log::Lines()[1].level, engine::LogLevel::Error);
}

TEST(DataFolder, DefaultOverrideAndJoin) {
    engine::DataFolder::ClearOverride();
    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(engine::DataFolder::Path(), "/xdg/data/verotile");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(engine::DataFolder::Path(), "/home/player/.local/share/verotile");
    engine::DataFolder::SetOverride("/tmp/elsewhere");
    EXPECT_EQ(engine::DataFolder::Path(), "/tmp/elsewhere");
    engine::DataFolder::ClearOverride();

    EXPECT_EQ(engine::JoinPath("/data", "seed"), "/data/seed");
    EXPECT_EQ(engine::JoinPath("/data/", "/seed"), "/data/seed");
    EXPECT_EQ(engine::JoinPath("/", "x"), "/x");
    EXPECT_EQ(engine::JoinPath("", "x"), "x");
}

TEST(AtomicFile, ReplacesWholeFile) {
    TempFolder folder;
    const std::string path = (folder.path / "user_data_verotile.xml").string();
    ASSERT_TRUE(engine::WriteFileAtomically(path, "first version, rather long"));
    ASSERT_TRUE(engine::WriteFileAtomically(path, "second"));
    EXPECT_EQ(Read(path), "second");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator{}), 1);

    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(engine::ReadWholeFile(path, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "second");
    EXPECT_FALSE(engine::ReadWholeFile((folder.path / "missing").string(), bytes));
}

TEST(AtomicFile, FailureReportsErrorAndKeepsOldContent) {
    TempFolder folder;
    const std::string missingFolder = (folder.path / "no" / "file").string();
    const auto refused = engine::WriteFileAtomically(missingFolder, "x");
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error.find(missingFolder), std::string::npos);

    // A write cut off halfway (here by a file size limit, as a full disk would) must not
    // touch the previous file nor leave a temporary one behind.
    const std::string path = (folder.path / "level_status_4x4").string();
    ASSERT_TRUE(engine::WriteFileAtomically(path, "previous"));
    rlimit original{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &original), 0);
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = original;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto interrupted = engine::WriteFileAtomically(path, std::string(100000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(interrupted);
    EXPECT_FALSE(interrupted.error.empty());
    EXPECT_EQ(Read(path), "previous");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator{}), 1);
}

}  // namespace
