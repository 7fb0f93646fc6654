#pragma once

#include <sys/stat.h>

#include <string>

#include "GameFixture.h"
#include "engine/io/DataFolder.h"
#include "services/AudioManager.h"
#include "shell/Game.h"
#include "shell/LanguageManager.h"

// The game fixture with every static of the game object and its managers back at the
// start of a process.
class GameObjectFixture : public GameFixture {
protected:
    void SetUp() override {
        Game::ResetStatics();
        LanguageManager::mIsReady = false;
        AudioManager::mIsReady = false;
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        Game::ResetStatics();
    }

    std::string DataFile(const std::string& name) const { return engine::JoinPath(folder_.string(), name); }

    // Atomic saves put a new file in place, so a changed inode means the file was written.
    static ino_t InodeOf(const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }
};
