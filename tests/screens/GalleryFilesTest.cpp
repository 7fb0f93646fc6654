#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "screens/practice/GalleryFiles.h"
#include "tests/engine/WorldFixture.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

dev_t DeviceOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_dev : 0;
}

using GalleryFilesTest = WorldFixture;

// A picked file on another file system (the selector's cache on a tmpfs) cannot be renamed
// into the data folder: it is copied, and the source goes only once the copy is whole.
TEST_F(GalleryFilesTest, MoveAcrossFileSystemsCopiesThenRemoves) {
    const fs::path other = "/dev/shm";
    if (!fs::is_directory(other) || DeviceOf(other) == DeviceOf(folder_)) GTEST_SKIP() << "no second file system";
    const fs::path source = other / ("verotile-picked-" + std::to_string(::getpid()));
    std::ofstream(source, std::ios::binary) << "picture bytes";

    EXPECT_FALSE(gallery::MoveFile(source.string(), (folder_ / "missing" / "1").string()));
    EXPECT_TRUE(fs::exists(source)) << "a failed copy keeps the source";

    const fs::path target = folder_ / "1";
    ASSERT_TRUE(gallery::MoveFile(source.string(), target.string()));
    EXPECT_EQ(Read(target), "picture bytes");
    EXPECT_FALSE(fs::exists(source));
}

}  // namespace
