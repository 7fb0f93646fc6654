/*
 * Gives board tests a world with small known content, one headless runner and the controller of
 * the opened board. A test calls Content, then Open, then runs frames or RunUntilBuilt, because
 * Content makes the runner and Open sets the controller that RunUntilBuilt polls. Content may be
 * called again in the same test to start over with fresh content.
 */
#pragma once

#include <memory>

#include "play/PlayStatics.h"

#include "../shell/GameTestSupport.h"
#include "BoardScene.h"
#include "TestContent.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/ui/Image.h"

// The board test scene over small known content, headless.
class BoardTest : public GameObjectFixture {
protected:
    void SetUp() override {
        GameObjectFixture::SetUp();
        ResetPlayStatics();
    }
    // The game object with small known content, ready, as after start-up.
    Game* Content(int side = 600) {
        // Assigning alone would construct the new runner while the old one still exists.
        runner_.reset();  // one UI system at a time
        runner_ = std::make_unique<engine::HeadlessRunner>(*world_);
        Game* game = GameWithoutLoading();
        game->mLargeImageAssetBundle = test_content::LevelBundle(side);
        game->mABCSpriteAtlas = std::make_shared<engine::SpriteAtlas>(test_content::MarkAtlas());
        game->mMainSpriteAtlas = test_content::ButtonAtlas();
        Game::mLevelCount = 1;
        Game::mCurrentLevelNumber = 1;
        Game::mIsReady = true;
        return game;
    }
    BoardTestController* Open(int n) {
        RegisterBoardTestScene(*world_, n);
        // Loads at once, so the camera can be looked up on the next line without running a frame.
        world_->LoadSceneNow(kBoardTestScene);
        controller_ = world_->Find(GameLogicBase::kMainCameraName)->GetComponent<BoardTestController>();
        return controller_;
    }
    bool RunUntilBuilt() {
        return runner_->RunUntil([this] { return controller_->mBuilt; }, 200);
    }
    void TearDown() override {
        // The runner works on *world_, so it goes before the base class tears down.
        runner_.reset();
        GameObjectFixture::TearDown();
    }

    std::unique_ptr<engine::HeadlessRunner> runner_;
    BoardTestController* controller_ = nullptr;
};

inline engine::Image* ImageOf(const GameLogicBase::ObjectRef& block) {
    return block->GetComponent<engine::Image>();
}
