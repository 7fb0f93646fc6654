#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/io/AtomicFile.h"
#include "tests/shell/CompatCases.h"

namespace {

namespace fs = std::filesystem;

const compat::Case* FindCase(const std::string& file) {
    const auto& cases = compat::Cases();
    const auto it =
        std::find_if(cases.begin(), cases.end(), [&](const compat::Case& c) { return c.file == file; });
    return it == cases.end() ? nullptr : &*it;
}

// Streams that Mono's BinaryFormatter wrote (dotnet/NrbfCompat.cs write DIR): they
// decode to the values they were written from, and ours are the same bytes.
TEST(FormatterStreams, DecodeAndMatchOursByteForByte) {
    const fs::path folder = VEROTILE_FORMATTER_STREAMS;
    ASSERT_TRUE(fs::is_directory(folder));
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        const compat::Case* c = FindCase(file);
        ASSERT_NE(c, nullptr) << "a stream without its case";
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(engine::ReadWholeFile(entry.path().string(), bytes));
        EXPECT_EQ(c->check(bytes), "");
        if (c->encode) {
            EXPECT_EQ(c->encode(), bytes);
        }
    }
}

}  // namespace
