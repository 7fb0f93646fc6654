#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "shell/Game.h"
#include "shell/Verotile_UserData.h"

// A fresh data folder, world and recording platform for every test, with the user
// data loaded as at start-up.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "verotile-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        engine::DataFolder::SetOverride(folder_);
        auto platform = std::make_unique<engine::HeadlessPlatform>();
        platform_ = platform.get();
        engine::Platform::Install(std::move(platform));
        engine::Log::SetEchoToStderr(false);
        engine::Log::Clear();
        world_ = std::make_unique<engine::World>();
        Verotile_UserData::loadUserData();
    }

    void TearDown() override {
        world_.reset();
        engine::DataFolder::ClearOverride();
        std::filesystem::remove_all(folder_);
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) world_->Tick();
    }

    // The game object without its loading task, for tests that hand it bundles themselves.
    Game* GameWithoutLoading() {
        Game* game = Game::Instance();
        world_->Tick();         // its first frame starts the loading task,
        game->StopAllTasks();  // which these tests do without
        return game;
    }

    std::string UserDataPath() const { return (folder_ / "user_data_verotile.xml").string(); }

    std::filesystem::path folder_;
    engine::HeadlessPlatform* platform_ = nullptr;
    std::unique_ptr<engine::World> world_;
};
