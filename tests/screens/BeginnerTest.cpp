#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/BlockController.h"
#include "play/KeyboardPlay.h"
#include "screens/GameScenes.h"
#include "screens/beginner/BeginnerController.h"
#include "shell/GameConstValue.h"
#include "shell/SceneFlow.h"
#include "shell/SolveLog.h"

namespace {

using Board = std::vector<int>;

// The boards each level starts with: the top row and then the right column turned by two.
const Board kLevel1 = {0, 1, 2, 3, 4, 5, 7, 8, 6};
const Board kLevel2 = {0, 1, 5, 3, 4, 8, 6, 7, 2};
const Board kLevel3 = {0, 1, 5, 3, 4, 6, 7, 8, 2};
const Board kWhole = {0, 1, 2, 3, 4, 5, 6, 7, 8};

// The real game from its loading screen into the tutorial, headless on the real content.
class BeginnerTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        ASSERT_TRUE(StartGame([&] { return InScene(kSceneNameBeginner); }, 240));
        tutorial_ = world_->Find(GameLogicBase::kMainCameraName)->GetComponent<BeginnerController>();
        ASSERT_NE(tutorial_, nullptr);
        ASSERT_TRUE(RunUntilReady());
    }

    // The tutorial from its first level again.
    void Reopen() {
        world_->LoadSceneNow(kSceneNameBeginner);
        tutorial_ = world_->Find(GameLogicBase::kMainCameraName)->GetComponent<BeginnerController>();
        ASSERT_TRUE(RunUntilReady());
    }
    // Built, and the hand placed on the frame after.
    bool RunUntilReady() {
        const bool ready = runner_->RunUntil([&] { return tutorial_->mGameStatus == GameStatus::Enum_Ready; }, 120);
        runner_->RunFrames(2);
        return ready;
    }
    // Drags the block with this home index by whole blocks and lets the line settle.
    void DragBlock(int home, int kx, int ky) {
        const int index = tutorial_->GetBlockIndexByBlockObjectName(std::to_string(home));
        ASSERT_GE(index, 0);
        const engine::Vector2 from = runner_->CenterOnCanvas(*tutorial_->mBlockList[static_cast<std::size_t>(index)]);
        const float w = tutorial_->mBlockSize.x;
        runner_->Drag(from, from + engine::Vector2{kx * w, ky * w}, 20);
        runner_->RunFrames(14);
    }
    void WinAndAdvance(int home, int kx, int ky) {
        DragBlock(home, kx, ky);
        ASSERT_EQ(tutorial_->mGameStatus, GameStatus::Enum_Over);
        tutorial_->OnNextLevelButtonClicked();
        ASSERT_TRUE(RunUntilReady());
    }
    Board Cells() const { return tutorial_->HomeIndices(); }
    bool Locked(int listIndex) const {
        return tutorial_->mBlockList[static_cast<std::size_t>(listIndex)]->GetComponent<BlockController>()->mIsLocked;
    }
    std::vector<int> LockedCells() const {
        std::vector<int> cells;
        for (int p = 0; p < 9; ++p) {
            if (Locked(p)) cells.push_back(p);
        }
        return cells;
    }
    std::string TextOf(const char* path) const {
        engine::GameObject* object = runner_->Find(path);
        return object != nullptr ? object->GetComponent<engine::Text>()->text : "(missing " + std::string(path) + ")";
    }
    bool WinShown() const { return tutorial_->mWinPanel->activeSelf(); }
    // The alpha of the hand's images: the backdrop first.
    std::vector<float> HandAlpha() const {
        std::vector<float> alpha;
        for (engine::Image* image : tutorial_->mHandPanel->GetComponentsInChildren<engine::Image>())
            alpha.push_back(image->color.a);
        return alpha;
    }

    BeginnerController* tutorial_ = nullptr;
};

TEST_F(BeginnerTest, LevelOneTakesOnlyTheTopRow) {
    EXPECT_EQ(Cells(), kLevel1);
    EXPECT_EQ(TextOf("Canvas/TopBar/LevelTypeText"), "Tutorial");
    EXPECT_EQ(TextOf("Canvas/TopBar/LevelNumberText"), "Level 1");
    EXPECT_EQ(LockedCells(), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    DragBlock(0, 1, 0);  // bottom row
    DragBlock(4, 0, 1);  // middle column
    DragBlock(5, -1, 0);
    EXPECT_EQ(Cells(), kLevel1);
    EXPECT_EQ(tutorial_->PlayerMoveCount(), 0);
    EXPECT_FALSE(WinShown());

    DragBlock(7, -2, 0);
    EXPECT_EQ(Cells(), kWhole);
    EXPECT_EQ(tutorial_->mGameStatus, GameStatus::Enum_Over);
    ASSERT_TRUE(WinShown());
    EXPECT_EQ(TextOf("Canvas/WinPanel/Panel/LevelText"), "Tutorial    Level 1");
    EXPECT_EQ(TextOf("Canvas/WinPanel/Panel/MoveText"), "Moves: 1");
}

TEST_F(BeginnerTest, ShiftArrowsOnALockedLineDoNothing) {
    const auto shift = [&](engine::Key arrow) {
        runner_->PressKey(arrow, engine::kModShift);
        runner_->RunFrames(14);
    };
    runner_->PressKey(engine::Key::Right);
    auto* keys = tutorial_->gameObject()->GetComponent<KeyboardPlay>();
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->cursor(), 4);
    shift(engine::Key::Right);  // the middle row
    shift(engine::Key::Up);     // the middle column, locked below the top row
    runner_->PressKey(engine::Key::Up);
    ASSERT_EQ(keys->cursor(), 7);
    shift(engine::Key::Down);  // the same column from its open block
    EXPECT_EQ(Cells(), kLevel1);
    EXPECT_EQ(tutorial_->PlayerMoveCount(), 0);
    EXPECT_EQ(tutorial_->mGameStatus, GameStatus::Enum_Ready) << "a refused shift starts no clock";

    shift(engine::Key::Right);  // the open top row
    EXPECT_EQ(Cells(), kWhole);
    EXPECT_EQ(tutorial_->mGameStatus, GameStatus::Enum_Over);
    EXPECT_TRUE(WinShown());
}

TEST_F(BeginnerTest, LevelsOneAndTwoAreRestoredEitherWay) {
    // The top row of level 1 and the right column of level 2, by −2 or by +1.
    const struct {
        int kx, ky;
    } level1[] = {{-2, 0}, {1, 0}}, level2[] = {{0, -2}, {0, 1}};
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        if (way > 0) Reopen();
        ASSERT_EQ(Cells(), kLevel1);
        WinAndAdvance(8, level1[way].kx, level1[way].ky);
        ASSERT_EQ(Cells(), kLevel2);
        EXPECT_EQ(TextOf("Canvas/TopBar/LevelNumberText"), "Level 2");
        EXPECT_EQ(LockedCells(), (std::vector<int>{0, 1, 3, 4, 6, 7}));
        EXPECT_EQ(tutorial_->mHandPanel->rect().rotationZ, -90.0f);
        EXPECT_EQ(tutorial_->mHandPanel->rect().anchoredPosition.x, 300.0f);  // over the right column
        DragBlock(6, 1, 0);  // the top row holds locked blocks
        DragBlock(0, 0, 1);
        EXPECT_EQ(Cells(), kLevel2);
        DragBlock(5, level2[way].kx, level2[way].ky);
        EXPECT_EQ(Cells(), kWhole);
        EXPECT_TRUE(WinShown());
    }
}

TEST_F(BeginnerTest, LevelThreeSwitchesFromTheColumnToTheRowOnce) {
    WinAndAdvance(7, -2, 0);
    WinAndAdvance(5, 0, 1);
    ASSERT_EQ(tutorial_->CurrentLevelNumber(), 3);
    ASSERT_EQ(Cells(), kLevel3);
    EXPECT_EQ(tutorial_->mHandPanel->rect().rotationZ, -90.0f);

    DragBlock(7, 1, 0);  // the top row refuses while the column is out of place
    EXPECT_EQ(Cells(), kLevel3);

    // The column first the wrong way, then home: the locks switch when it arrives.
    DragBlock(5, 0, -1);
    EXPECT_EQ(Cells(), (Board{0, 1, 6, 3, 4, 2, 7, 8, 5}));
    EXPECT_EQ(LockedCells(), (std::vector<int>{0, 1, 3, 4, 6, 7}));
    DragBlock(5, 0, -1);
    EXPECT_EQ(Cells(), (Board{0, 1, 2, 3, 4, 5, 7, 8, 6}));
    EXPECT_EQ(LockedCells(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(tutorial_->mHandPanel->rect().rotationZ, 0.0f);
    EXPECT_EQ(tutorial_->mHandPanel->rect().anchoredPosition.y, 300.0f);  // over the top row
    runner_->RunFrames(80);
    const std::vector<float> faded = HandAlpha();
    ASSERT_EQ(faded.size(), 3u);
    EXPECT_NEAR(faded[0], 0.5f, 0.01f);  // the backdrop
    EXPECT_NEAR(faded[2], 1.0f, 0.02f);

    DragBlock(8, 0, 1);  // now the column refuses
    EXPECT_EQ(Cells(), (Board{0, 1, 2, 3, 4, 5, 7, 8, 6}));
    DragBlock(7, -1, 0);  // a wrong row move: the switch is not made again
    EXPECT_EQ(Cells(), (Board{0, 1, 2, 3, 4, 5, 8, 6, 7}));
    EXPECT_EQ(LockedCells(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(HandAlpha(), faded);  // no second fade from nothing

    DragBlock(6, -1, 0);
    EXPECT_EQ(Cells(), kWhole);
    EXPECT_TRUE(WinShown());
}

TEST_F(BeginnerTest, UndoingTheColumnAfterTheSwitchGoesBackToTheColumnStep) {
    WinAndAdvance(7, -2, 0);
    WinAndAdvance(5, 0, 1);
    DragBlock(5, 0, 1);  // the column home: the row takes over
    ASSERT_EQ(LockedCells(), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    tutorial_->UndoMove();
    runner_->RunUntil([&] { return !tutorial_->mOprLocked; }, 120);
    runner_->RunFrames(2);
    ASSERT_EQ(Cells(), kLevel3);
    // Both lines locked would leave no way on; the column is free again instead.
    EXPECT_EQ(LockedCells(), (std::vector<int>{0, 1, 3, 4, 6, 7}));
    DragBlock(5, 0, 1);
    DragBlock(6, 1, 0);
    EXPECT_EQ(Cells(), kWhole);
    EXPECT_TRUE(WinShown());
}

TEST_F(BeginnerTest, NextButtonDuringTheWaitAdvancesOneLevel) {
    DragBlock(7, -2, 0);
    ASSERT_TRUE(WinShown());
    runner_->RunFrames(120);
    runner_->Tap(runner_->CenterOnCanvas(*runner_->Find("Canvas/WinPanel/Panel/NextButton")));
    EXPECT_EQ(tutorial_->CurrentLevelNumber(), 2);
    EXPECT_FALSE(WinShown());
    runner_->RunFrames(5 * 60 + 30);  // past where the cancelled call would have run
    EXPECT_EQ(tutorial_->CurrentLevelNumber(), 2);
    EXPECT_EQ(Cells(), kLevel2);
}

TEST_F(BeginnerTest, WinsMoveOnByThemselvesAndTheLastOpensHome) {
    const engine::Vector2 from = runner_->CenterOnCanvas(*tutorial_->mBlockList[6]);
    runner_->Drag(from, from + engine::Vector2{-600.0f, 0.0f}, 20);
    ASSERT_TRUE(runner_->RunUntil([&] { return WinShown(); }, 20));
    runner_->RunFrames(5 * 60 - 2);
    EXPECT_EQ(tutorial_->CurrentLevelNumber(), 1);
    runner_->RunFrames(4);
    EXPECT_EQ(tutorial_->CurrentLevelNumber(), 2);
    ASSERT_TRUE(RunUntilReady());
    WinAndAdvance(5, 0, 1);
    DragBlock(5, 0, 1);
    DragBlock(6, 1, 0);
    ASSERT_TRUE(WinShown());
    EXPECT_FALSE(Verotile_UserData::mBeginnerPassed);
    runner_->RunFrames(2 * 60 + 2);
    EXPECT_EQ(world_->sceneName(), GameConstValue::SceneNameHome);

    // What the next start reads from the data folder.
    Verotile_UserData::ResetStatics();
    Verotile_UserData::loadUserData();
    EXPECT_TRUE(Verotile_UserData::mBeginnerPassed);
    EXPECT_EQ(SceneAfterLoading(), GameConstValue::SceneNameHome);
    EXPECT_FALSE(std::filesystem::exists(shell::SolvesFilePath())) << "the tutorial's wins are no solves";
}

TEST_F(BeginnerTest, WinPanelTimeIsTheClockAtTheWin) {
    const int index = tutorial_->GetBlockIndexByBlockObjectName("7");
    const engine::Vector2 from = runner_->CenterOnCanvas(*tutorial_->mBlockList[static_cast<std::size_t>(index)]);
    runner_->Drag(from, from + engine::Vector2{-600.0f, 0.0f}, 100);  // about 1.7 s under the finger
    runner_->RunFrames(14);
    ASSERT_TRUE(WinShown());
    const std::string clock = TextOf("Canvas/BoardRegion/Stage/Page/TimeCounter/Text");
    const std::string panel = TextOf("Canvas/WinPanel/Panel/TimeText");
    ASSERT_EQ(clock.rfind("Time: 00:0", 0), 0u) << clock;
    // Both read "Time: 00:0S.t"; the clock refreshes ten times a second.
    const auto seconds = [](const std::string& text) { return std::stof(text.substr(text.size() - 4)); };
    EXPECT_NEAR(seconds(panel), seconds(clock), 0.1 + 1e-4);
    EXPECT_GT(seconds(panel), 1.5f);
}

TEST_F(BeginnerTest, SwitchesShowTheirStateAndBackQuits) {
    const struct {
        const char* button;
        bool* setting;
        const char* on;
        const char* off;
    } cases[] = {{"MusicButton", &Verotile_UserData::mMusicStatus, "music_on", "music_off"},
                 {"SoundButton", &Verotile_UserData::mSoundStatus, "sound_on", "sound_off"}};
    std::vector<bool> after;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        engine::GameObject* button = runner_->Find(std::string("Canvas/") + c.button);
        const auto spriteName = [&] { return button->GetComponent<engine::Image>()->sprite->name(); };
        const bool before = *c.setting;
        EXPECT_EQ(spriteName(), std::string(before ? c.on : c.off) + "(Clone)");
        runner_->Tap(runner_->CenterOnCanvas(*button));
        EXPECT_EQ(*c.setting, !before);
        EXPECT_EQ(spriteName(), std::string(!before ? c.on : c.off) + "(Clone)");
        after.push_back(*c.setting);
    }
    Verotile_UserData::ResetStatics();
    Verotile_UserData::loadUserData();  // both saved
    EXPECT_EQ(Verotile_UserData::mMusicStatus, after[0]);
    EXPECT_EQ(Verotile_UserData::mSoundStatus, after[1]);

    runner_->PressKey(engine::Key::Escape);
    EXPECT_FALSE(platform_->quitRequested) << "a first back only asks to press again";
    runner_->PressKey(engine::Key::Escape);
    EXPECT_TRUE(platform_->quitRequested);
}

}  // namespace
