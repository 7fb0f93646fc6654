#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "shell/Game.h"

// The game fixture with helpers for tests of the game object's files.
class GameObjectFixture : public GameFixture {
protected:
    std::string DataFile(const std::string& name) const { return engine::JoinPath(folder_.string(), name); }

    void WriteDataFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(engine::WriteFileAtomically(DataFile(name), bytes)) << name;
    }
    std::vector<std::uint8_t> ReadDataFile(const std::string& name) const {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(engine::ReadWholeFile(DataFile(name), bytes)) << name;
        return bytes;
    }

    // Atomic saves put a new file in place, so a changed inode means the file was written.
    static ino_t InodeOf(const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }
};
