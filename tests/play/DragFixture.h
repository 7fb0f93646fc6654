#pragma once

#include <memory>

#include "engine/render/HeadlessRunner.h"
#include "play/BlockController.h"
#include "shell/Game.h"
#include "tests/play/ColourBoardScene.h"
#include "play/PlayStatics.h"
#include "tests/services/LinkedGameFixture.h"

// A ready game with an audio manager that plays, and the test board scene on a headless
// screen. Positions are canvas units; the game area is centred on the canvas.
class DragFixture : public LinkedGameFixture {
protected:
    void SetUp() override {
        ResetPlayStatics();  // before the fixture links its stand-in game
        LinkedGameFixture::SetUp();
        Game::mIsReady = true;
        ready_ = true;
        soundBundle_ = SoundBundle({"music", "click", "move", "win"}, 1.0);
        audioManager_ = game_->AddComponent<AudioManager>();
    }
    void TearDown() override {
        runner_.reset();
        LinkedGameFixture::TearDown();
        ResetPlayStatics();
    }

    ColourBoardController& Start(int n, float areaWidth, engine::Vector2 screen = {1080.0f, 1920.0f}) {
        runner_ = std::make_unique<engine::HeadlessRunner>(*world_, screen);
        RegisterColourBoardScene(*world_, n, areaWidth);
        world_->LoadSceneNow(kColourBoardScene);
        logic_ = world_->Find(GameLogicBase::kMainCameraName)->GetComponent<ColourBoardController>();
        EXPECT_TRUE(runner_->RunUntil([&] { return logic_->mBuilt && AudioManager::mIsReady; }, 60));
        EXPECT_TRUE(audioManager_->source_move);
        return *logic_;
    }

    engine::GameObject* Block(int listIndex) const {
        return logic_->mBlockList[static_cast<std::size_t>(listIndex)].get();
    }
    engine::GameObject* Backup(int home) const {
        return logic_->mBackUpBlockList[static_cast<std::size_t>(home)].get();
    }
    // The centre of the block at a list index on the canvas.
    engine::Vector2 CentreOf(int listIndex) const { return runner_->CenterOnCanvas(*Block(listIndex)); }
    std::uint64_t MoveSounds() const { return audioManager_->source_move->playCount(); }

    // One pointer event per call, each followed by a frame.
    void Press(engine::Vector2 at) { Pointer(engine::PointerInput::Phase::Down, at); }
    void MoveTo(engine::Vector2 at) { Pointer(engine::PointerInput::Phase::Move, at); }
    void Release(engine::Vector2 at) { Pointer(engine::PointerInput::Phase::Up, at); }

    std::unique_ptr<engine::HeadlessRunner> runner_;
    ColourBoardController* logic_ = nullptr;

private:
    void Pointer(engine::PointerInput::Phase phase, engine::Vector2 at) {
        runner_->ui().Queue(engine::PointerInput{phase, 0, runner_->CanvasToScreen(at), true});
        runner_->RunFrames(1);
    }
};
