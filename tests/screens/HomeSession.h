#pragma once

#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/io/DataFolder.h"
#include "engine/platform/Platform.h"
#include "engine/render/HeadlessRunner.h"
#include "screens/GameScenes.h"
#include "screens/home/HomeController.h"
#include "shell/Game.h"
#include "shell/GameConstValue.h"
#include "shell/Verotile_UserData.h"

// The level numbers from..to: a finished list.
inline std::vector<int> Numbers(int from, int to) {
    std::vector<int> list(static_cast<std::size_t>(to - from + 1));
    std::iota(list.begin(), list.end(), from);
    return list;
}

// Starts the game over its real content and runs until it is ready.
inline bool StartReadyGame(engine::HeadlessRunner& runner) {
    Game::Instance();
    return runner.RunUntil([] { return Game::mIsReady; }, 600);
}

// Opens home with these finished levels (3x3 first; sizes not given have none) and runs
// until every card is filled; its controller.
inline HomeController* OpenHome(engine::HeadlessRunner& runner, const std::vector<std::vector<int>>& finished) {
    for (int size = 3; size <= 6; ++size) {
        const auto index = static_cast<std::size_t>(size - 3);
        *Game::LevelStatusList(static_cast<core::LevelType>(size)) =
            index < finished.size() ? finished[index] : std::vector<int>{};
    }
    runner.world().LoadScene(GameConstValue::SceneNameHome);
    runner.RunFrames(8);
    auto controllers = runner.world().FindComponents<HomeController>();
    return controllers.empty() ? nullptr : controllers.front();
}

// The game in a fresh data folder on its own recording platform, for programs that run
// outside the test fixtures (the screenshots, the frame measurement).
class HomeSession {
public:
    HomeSession(const std::filesystem::path& data, engine::Vector2 screen, const std::string& language)
        : runner_(world_, screen) {
        Game::ResetStatics();
        std::filesystem::remove_all(data);
        engine::DataFolder::SetOverride(data);
        auto platform = std::make_unique<engine::HeadlessPlatform>();
        platform->language = language;
        engine::Platform::Install(std::move(platform));
        RegisterGameScenes(world_);
        ready_ = StartReadyGame(runner_);
    }

    bool ready() const { return ready_; }
    engine::HeadlessRunner& runner() { return runner_; }
    HomeController* OpenHome(const std::vector<std::vector<int>>& finished) { return ::OpenHome(runner_, finished); }

private:
    engine::World world_;
    engine::HeadlessRunner runner_;
    bool ready_ = false;
};
