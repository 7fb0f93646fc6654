/*
 * Exchanges streams with a .NET program in both directions: it writes files that are decoded and
 * compared here, and files encoded here are handed to it for checking. The table of compat::Cases
 * supplies names and values, and each test works in a folder of its own. Without a configured
 * program SetUp skips the tests, so Run does not see the null paths.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/io/AtomicFile.h"
#include "engine/platform/Process.h"
#include "tests/shell/CompatCases.h"

namespace {

namespace fs = std::filesystem;

// The process id and test name keep runs side by side apart. The name is read from the running
// test, so a TempFolder can only be made inside one.
struct TempFolder {
    fs::path path =
        fs::temp_directory_path() / ("verotile-dotnet-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
};

#ifdef VEROTILE_DOTNET_COMPAT
constexpr const char* kMono = VEROTILE_MONO;
constexpr const char* kCompatProgram = VEROTILE_DOTNET_COMPAT;
#else
constexpr const char* kMono = nullptr;
constexpr const char* kCompatProgram = nullptr;
#endif

// Runs dotnet/NrbfCompat.cs under Mono; skips where Mono or its compiler is missing.
class DotnetFormatter : public ::testing::Test {
protected:
    void SetUp() override {
        if (!kCompatProgram) GTEST_SKIP() << "mcs or mono not installed";
    }

    engine::ProcessResult Run(const std::string& mode) {
        return engine::RunProcess({kMono, kCompatProgram, mode, folder.path.string()});
    }

    TempFolder folder;
};

TEST_F(DotnetFormatter, ItsStreamsDecodeHereAndMatchOurs) {
    const engine::ProcessResult written = Run("write");
    ASSERT_EQ(written.exitCode, 0) << written.output;
    for (const compat::Case& c : compat::Cases()) {
        SCOPED_TRACE(c.file);
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(engine::ReadWholeFile((folder.path / c.file).string(), bytes));
        EXPECT_EQ(c.check(bytes), "");
        // A case without an encoder is decoded but not compared byte for byte.
        if (c.encode) {
            EXPECT_EQ(c.encode(), bytes);
        }
    }
}

TEST_F(DotnetFormatter, LoadsOurStreamsIntoItsClasses) {
    for (const compat::Case& c : compat::Cases()) {
        if (!c.encode) continue;
        ASSERT_TRUE(engine::WriteFileAtomically((folder.path / c.file).string(), c.encode()));
    }
    const engine::ProcessResult checked = Run("check");
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
}

}  // namespace
