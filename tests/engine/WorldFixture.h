/*
 * Gives a test its own temporary data folder, headless platform and empty world. SetUp redirects
 * the data folder and installs the platform before it creates the world. TearDown destroys the
 * world while the redirected folder still exists.
 */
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

// A fresh data folder, world and recording platform for every test.
class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "verotile-test-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the string itself, so the path is final
        // only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        engine::DataFolder::SetOverride(folder_);
        auto platform = std::make_unique<engine::HeadlessPlatform>();
        // The plain pointer is taken before the move empties the unique_ptr.
        platform_ = platform.get();
        engine::Platform::Install(std::move(platform));
        engine::Log::SetEchoToStderr(false);
        engine::Log::Clear();
        world_ = std::make_unique<engine::World>();
    }

    void TearDown() override {
        world_.reset();
        engine::DataFolder::ClearOverride();
        std::filesystem::remove_all(folder_);
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) world_->Tick();
    }

    std::filesystem::path folder_;
    engine::HeadlessPlatform* platform_ = nullptr;
    std::unique_ptr<engine::World> world_;
};
