#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../shell/GameTestSupport.h"
#include "HomeSession.h"
#include "engine/render/HeadlessRunner.h"
#include "screens/GameScenes.h"
#include "shell/GameConstValue.h"

// The real game on the real content, headless, started from its loading screen.
class GameSceneFixture : public GameObjectFixture {
protected:
    void TearDown() override {
        runner_.reset();
        GameObjectFixture::TearDown();
    }

    // Registers the scenes, opens the loading screen and runs until `arrived`.
    testing::AssertionResult StartGame(const std::function<bool()>& arrived, int frames) {
        runner_ = std::make_unique<engine::HeadlessRunner>(*world_);
        RegisterGameScenes(*world_);
        world_->LoadSceneNow(GameConstValue::SceneNameLoading);
        if (runner_->RunUntil(arrived, frames)) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "after " << frames << " frames still in " << world_->sceneName();
    }
    // Registers the scenes and starts the game object without its loading screen, until ready.
    testing::AssertionResult StartReady() {
        runner_ = std::make_unique<engine::HeadlessRunner>(*world_);
        RegisterGameScenes(*world_);
        if (StartReadyGame(*runner_)) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the game is not ready";
    }
    bool InScene(const std::string& name) const { return world_->sceneName() == name; }

    std::unique_ptr<engine::HeadlessRunner> runner_;
};
