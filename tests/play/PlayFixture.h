#pragma once

#include "play/PlayStatics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../shell/GameTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "play/GameLogicBase.h"
#include "shell/Game.h"
#include "shell/Verotile_UserData.h"

// A play-mode controller with nothing of its own: counts what the base asks of it.
class TestController : public GameLogicBase {
public:
    explicit TestController(bool practiceMode) : GameLogicBase(practiceMode) {}

    int mHintInfoUpdates = 0;
    int mLevelsFinished = 0;
    int mHintsWhenFinished = -1;
    void UpdateHintInfo() override { ++mHintInfoUpdates; }
    void OnLevelFinished() override {
        ++mLevelsFinished;
        mHintsWhenFinished = Verotile_UserData::mUserCoins;
    }

    using GameLogicBase::ApplyDisrupt;
    using GameLogicBase::DrawRandomDisrupt;
    using GameLogicBase::RunClock;
};

// An N×N board of plain named blocks (100 canvas units each) with its backup copies,
// a move label, a clock label and an undo button, on a ready game object.
class PlayFixture : public GameObjectFixture {
protected:
    static constexpr float kBlock = 100.0f;

    void SetUp() override {
        GameObjectFixture::SetUp();
        ResetPlayStatics();
        Game::mIsReady = true;
    }

    TestController& MakeBoard(int n, bool practiceMode = false) {
        engine::GameObject* camera = world_->CreateObject(GameLogicBase::kMainCameraName);
        controller_ = camera->AddComponent<TestController>(practiceMode);
        TestController& c = *controller_;
        engine::GameObject* area = world_->CreateObject("GameArea");
        c.mGameAreaImage = area;
        c.mColumnCount = c.mRowCount = n;
        c.mBlockSize = {kBlock, kBlock};
        for (int i = 0; i < n * n; ++i) {
            engine::GameObject* block = world_->CreateObject(std::to_string(i), area);
            block->rect().anchoredPosition = c.GetBlockStandardPositionByListIndex(i);
            c.mBlockList.emplace_back(block);
            engine::GameObject* backup = world_->CreateObject(std::to_string(i), area);
            backup->SetActive(false);
            c.mBackUpBlockList.emplace_back(backup);
        }
        c.mBoard = core::Board::Solved(n);
        engine::GameObject* moves = world_->CreateObject("MoveText");
        moveText_ = moves->AddComponent<engine::Text>();
        c.mMoveText = moves;
        engine::GameObject* time = world_->CreateObject("TimeText");
        timeText_ = time->AddComponent<engine::Text>();
        c.mTimeText = time;
        engine::GameObject* undo = world_->CreateObject("UndoButton");
        undoButton_ = undo->AddComponent<engine::Button>();
        c.mUndoButton = undo;
        return c;
    }

    // The home index of the block at every list index.
    std::vector<int> Cells() const {
        std::vector<int> cells;
        for (const auto& block : controller_->mBlockList) cells.push_back(std::stoi(block->name()));
        return cells;
    }

    // Frames until the running playback has released its lock; the number of frames run.
    int RunUntilUnlocked(int maxFrames = 2000) {
        int frames = 0;
        while (controller_->mOprLocked && frames < maxFrames) {
            RunFrames(1);
            ++frames;
        }
        EXPECT_FALSE(controller_->mOprLocked) << "playback still running after " << maxFrames << " frames";
        return frames;
    }

    TestController* controller_ = nullptr;
    engine::Text* moveText_ = nullptr;
    engine::Text* timeText_ = nullptr;
    engine::Button* undoButton_ = nullptr;
};
