#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/platform/AdvertOverlay.h"
#include "engine/platform/AdvertSdk.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "screens/GameScenes.h"
#include "screens/main/MainController.h"
#include "screens/widgets/StarRow.h"
#include "screens/widgets/WinMoment.h"
#include "shell/GameConstValue.h"
#include "shell/LastPlayed.h"
#include "shell/LevelStars.h"
#include "solver/LineMoves.h"
#include "shell/Preferences.h"
#include "shell/ReplayStore.h"
#include "shell/SolveLog.h"
#include "shell/StoredRecords.h"
#include "core/TimeString.h"

namespace {

using Board = std::vector<int>;
using core::LevelType;

// The real game, loaded as after the tutorial, playing campaign levels on the real content.
class MainTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        engine::AdvertSdk::Reset();
        Verotile_UserData::SetBeginnerPassed(true);
        ASSERT_TRUE(StartGame([&] { return InScene(GameConstValue::SceneNameHome); }, 240));
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        engine::AdvertSdk::Reset();
    }

    // Opens the level as the home screen does and waits until its board is ready.
    void Open(LevelType type, int number) {
        Game::mCurrentLevelType = type;
        Game::mCurrentLevelNumber = number;
        world_->LoadScene(GameConstValue::SceneNameMain);
        runner_->RunFrames(1);
        ASSERT_TRUE(RunUntilReady());
    }
    // Built, and the clock shown on the frame after.
    bool RunUntilReady() {
        main_ = nullptr;
        const bool ready = runner_->RunUntil(
            [&] {
                engine::GameObject* camera = world_->Find(GameLogicBase::kMainCameraName);
                main_ = camera != nullptr ? camera->GetComponent<MainController>() : nullptr;
                return main_ != nullptr && main_->mGameStatus == GameStatus::Enum_Ready;
            },
            300);
        runner_->RunFrames(2);
        return ready;
    }
    void Leave() {
        main_->OnBackButtonClicked();
        runner_->RunFrames(2);
        ASSERT_EQ(world_->sceneName(), GameConstValue::SceneNameHome);
    }

    // Drags the block with this home index by whole blocks and lets the line settle.
    void DragBlock(int home, int kx, int ky) {
        const int index = main_->GetBlockIndexByBlockObjectName(std::to_string(home));
        ASSERT_GE(index, 0);
        const engine::Vector2 from = runner_->CenterOnCanvas(*main_->mBlockList[static_cast<std::size_t>(index)]);
        const float w = main_->mBlockSize.x;
        runner_->Drag(from, from + engine::Vector2{kx * w, ky * w}, 20);
        runner_->RunFrames(14);
    }
    // Hints until the picture is whole; false when it takes too long.
    bool PlayByHints() {
        for (int hint = 0; hint < 60 && main_->mGameStatus != GameStatus::Enum_Over; ++hint) {
            main_->Hint();
            if (!runner_->RunUntil([&] { return !main_->mOprLocked; }, 2000)) return false;
            runner_->RunFrames(1);
        }
        return main_->mGameStatus == GameStatus::Enum_Over;
    }
    void Tap(const char* path) {
        engine::GameObject* object = runner_->Find(path);
        ASSERT_NE(object, nullptr) << path;
        runner_->Tap(runner_->CenterOnCanvas(*object));
    }

    std::string TextOf(const std::string& path) const {
        engine::GameObject* object = runner_->Find(path);
        return object != nullptr ? object->GetComponent<engine::Text>()->text : "(missing " + path + ")";
    }
    bool Shown(const char* path) const { return runner_->Find(path) != nullptr; }
    Board Cells() const { return main_->HomeIndices(); }

    std::string SavedPath(LevelType type, int number) const {
        return DataFile(GameLogicBase::GetLevelTypeString(type) + "/" + std::to_string(number));
    }
    std::optional<core::LevelData> Saved(LevelType type, int number) const {
        std::ifstream in(SavedPath(type, number), std::ios::binary);
        if (!in) return std::nullopt;
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        auto data = shell::DecodeLevelData(bytes);
        if (!data) return std::nullopt;
        return *data;
    }
    void Store(LevelType type, int number, const core::LevelData& data) const {
        std::filesystem::create_directories(std::filesystem::path(SavedPath(type, number)).parent_path());
        std::ofstream out(SavedPath(type, number), std::ios::binary | std::ios::trunc);
        const std::vector<std::uint8_t> bytes = shell::EncodeLevelData(data);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    MainController* main_ = nullptr;
};

TEST_F(MainTest, FirstOpeningWritesItsShuffleAndReopeningShowsTheSameBoard) {
    Open(LevelType::Enum_4x4, 7);
    EXPECT_EQ(TextOf("TopBar/LevelTypeText"), "4x4");
    EXPECT_EQ(TextOf("TopBar/LevelNumberText"), "Level 7");
    EXPECT_EQ(TextOf("MoveCounter/Text"), "Moves: 0");
    EXPECT_EQ(TextOf("TimeCounter/Text"), "Time: 00:00.0");
    EXPECT_EQ(TextOf("MoveCounter/Best"), "Best moves: none yet");
    EXPECT_EQ(TextOf("TimeCounter/Best"), "Best time: none yet");
    EXPECT_FALSE(main_->mUndoButton->GetComponent<engine::Button>()->interactable);

    const std::optional<core::LevelData> saved = Saved(LevelType::Enum_4x4, 7);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->mUserMoveList.size(), 16u);
    EXPECT_EQ(saved->mDisruptMoveCount, 16);
    EXPECT_EQ(saved->mTimeSaved, 0.0f);
    EXPECT_EQ(saved->mUserMoveList, main_->mLevelData.mUserMoveList);
    const Board shuffled = Cells();
    EXPECT_NE(shuffled, Board({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));

    const ino_t written = InodeOf(SavedPath(LevelType::Enum_4x4, 7));
    Leave();  // no touch yet: nothing to write
    Open(LevelType::Enum_4x4, 7);
    EXPECT_EQ(Cells(), shuffled);
    EXPECT_EQ(InodeOf(SavedPath(LevelType::Enum_4x4, 7)), written);

    // Another level, another board; the same level from a fresh data folder, the same board.
    Open(LevelType::Enum_4x4, 8);
    EXPECT_NE(Cells(), shuffled);
    std::filesystem::remove(SavedPath(LevelType::Enum_4x4, 7));
    Open(LevelType::Enum_4x4, 7);
    EXPECT_EQ(Cells(), shuffled);
}

// Each way out of a running level keeps it: the back button, the back key, the app
// paused (and the process gone before it came back).
// A still level with a running clock wakes a window only when the clock's text changes,
// ten times a second, never at every frame.
TEST_F(MainTest, RunningClockAloneAsksForAFrameATenthOfASecondAhead) {
    Open(LevelType::Enum_3x3, 1);
    DragBlock(0, 1, 0);
    ASSERT_EQ(main_->mGameStatus, GameStatus::Enum_Running);
    EXPECT_TRUE(runner_->RunUntil([&] { return !world_->NextFrameNeed().next; }, 120)) << "something ticks at every frame";
    const engine::FrameNeed need = world_->NextFrameNeed();
    EXPECT_GT(need.at, world_->time().time());
    EXPECT_LE(need.at, world_->time().time() + 0.1 + 1e-6);
}

TEST_F(MainTest, LeftRunningLevelResumesWithBoardMovesClockAndUndo) {
    enum class Way { BackButton, BackKey, Pause };
    for (const Way way : {Way::BackButton, Way::BackKey, Way::Pause}) {
        SCOPED_TRACE(static_cast<int>(way));
        std::filesystem::remove_all(DataFile("3x3"));
        Open(LevelType::Enum_3x3, 2);
        const Board shuffled = Cells();
        for (const auto& [home, kx, ky] : {std::tuple{0, 1, 0}, {4, 0, 1}, {8, -1, 0}, {2, 0, -1}, {3, 1, 0}}) {
            DragBlock(home, kx, ky);
        }
        ASSERT_EQ(main_->PlayerMoveCount(), 5);
        const Board played = Cells();
        // A tap and a key act on their second frame.
        const double until = main_->mTimeBegin + 40.02 - (way == Way::Pause ? 0.0 : 1.0 / 60.0);
        ASSERT_TRUE(runner_->RunUntil([&] { return world_->time().time() >= until; }, 3000));

        switch (way) {
            case Way::BackButton:
                Tap("BackButton");
                runner_->RunFrames(1);
                break;
            case Way::BackKey:
                runner_->PressKey(engine::Key::Escape);
                runner_->RunFrames(1);
                break;
            case Way::Pause:
                world_->SetApplicationPaused(true);
                world_->LoadSceneNow(GameConstValue::SceneNameHome);
                world_->SetApplicationPaused(false);
                break;
        }
        ASSERT_EQ(world_->sceneName(), GameConstValue::SceneNameHome);
        const std::optional<core::LevelData> saved = Saved(LevelType::Enum_3x3, 2);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->mUserMoveList.size(), 9u + 5u);

        Open(LevelType::Enum_3x3, 2);
        EXPECT_EQ(Cells(), played);
        EXPECT_EQ(TextOf("MoveCounter/Text"), "Moves: 5");
        EXPECT_EQ(TextOf("TimeCounter/Text"), "Time: 00:40.0");
        EXPECT_TRUE(main_->mUndoButton->GetComponent<engine::Button>()->interactable);

        // The clock goes on from there at the first touch.
        main_->UndoMove();
        ASSERT_TRUE(runner_->RunUntil([&] { return !main_->mOprLocked; }, 200));
        for (int undo = 1; undo < 5; ++undo) {
            main_->UndoMove();
            ASSERT_TRUE(runner_->RunUntil([&] { return !main_->mOprLocked; }, 200));
        }
        EXPECT_EQ(Cells(), shuffled);
        EXPECT_EQ(TextOf("MoveCounter/Text"), "Moves: 0");
        EXPECT_GT(main_->mLevelData.mTimeSaved, 40.05f);
        Leave();
    }
}

TEST_F(MainTest, AResumedLevelsReplayStartsFromItsShuffleWithTheMovesOfEveryOpening) {
    Open(LevelType::Enum_3x3, 2);
    const Board shuffled = Cells();
    DragBlock(0, 1, 0);
    DragBlock(4, 0, 1);
    Leave();
    Open(LevelType::Enum_3x3, 2);
    ASSERT_TRUE(PlayByHints());
    const std::vector<shell::SolveRecord> solves = shell::ReadSolves()->records;
    ASSERT_EQ(solves.size(), 1u);
    const auto replay = shell::LoadReplay(solves[0].replay);
    ASSERT_TRUE(replay) << replay.error() << " " << solves[0].replay;
    EXPECT_EQ(replay->mode, "campaign");
    EXPECT_EQ(replay->start.mCells, shuffled);
    ASSERT_GE(replay->moves.size(), 3u);
    EXPECT_EQ(replay->moves[0].tenths, replay->moves[1].tenths) << "both at the time the clock resumed from";
    EXPECT_TRUE(core::BoardAfter(*replay, replay->moves.size()).IsWhole());
}

// What a win earns against the level's records, each from the level's seeded board
// played by hints: moves and time of that play are the same every time.
TEST_F(MainTest, WinBonusFollowsTheRecordsAndIsCapped) {
    Verotile_UserData::mUserCoins = 100;
    Open(LevelType::Enum_3x3, 1);
    ASSERT_TRUE(PlayByHints());
    const int moves = main_->mWinInfo.mMoves;
    const float time = main_->mWinInfo.mTimeCost;
    ASSERT_GT(moves, 0);
    ASSERT_GT(time, 1.0f);
    EXPECT_EQ(TextOf("WinPanel/Panel/LevelText"), "Level 1  ·  First win");

    const struct {
        const char* name;
        int bestMoves;
        float bestTime;
        int bonus;
        bool moveRecord, timeRecord;
    } cases[] = {
        {"first win: 1 + 5 + 2 capped", 0, 0.0f, 5, true, true},
        {"equal moves, worse time", moves, 1.0f, 1, false, false},
        {"time record only", moves, time + 10.0f, 3, false, true},
        {"moves record only: 1 + 5 capped", moves + 3, 1.0f, 5, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Leave();
        core::LevelData records;
        records.mBestMoves = c.bestMoves;
        records.mBestTime = c.bestTime;
        Store(LevelType::Enum_3x3, 1, records);
        Open(LevelType::Enum_3x3, 1);
        ASSERT_TRUE(PlayByHints());
        ASSERT_EQ(main_->mWinInfo.mMoves, moves);
        ASSERT_FLOAT_EQ(main_->mWinInfo.mTimeCost, time);
        runner_->RunFrames(1);

        const int before = main_->mWinInfo.mMyHintsLastSaved;
        EXPECT_EQ(main_->mWinInfo.mBonus, c.bonus);
        EXPECT_EQ(Verotile_UserData::mUserCoins, before + c.bonus);
        ASSERT_TRUE(Shown("WinPanel"));
        EXPECT_EQ(TextOf("WinPanel/Panel/LevelText"), "Level 1");
        EXPECT_EQ(TextOf("WinPanel/Panel/MoveText"), "Moves: " + std::to_string(moves));
        EXPECT_EQ(TextOf("WinPanel/Panel/BonusText"),
                  "+" + std::to_string(c.bonus) + " hints, you now have " + std::to_string(before + c.bonus));
        EXPECT_EQ(Shown("WinPanel/Panel/MoveNewRecord"), c.moveRecord);
        EXPECT_EQ(Shown("WinPanel/Panel/TimeNewRecord"), c.timeRecord);
        const int bestMoves = c.moveRecord ? moves : c.bestMoves;
        EXPECT_EQ(TextOf("WinPanel/Panel/BestMoveText"), "Best moves: " + std::to_string(bestMoves));
        // The board's chip behind the card holds no stale record.
        EXPECT_EQ(TextOf("MoveCounter/Best"), "Best moves: " + std::to_string(bestMoves));
        if (c.moveRecord) {
            EXPECT_EQ(TextOf("WinPanel/Panel/MoveNewRecord/Text"), "New best");
        }

        // The file keeps the records and nothing to resume.
        const std::optional<core::LevelData> saved = Saved(LevelType::Enum_3x3, 1);
        ASSERT_TRUE(saved);
        EXPECT_TRUE(saved->mUserMoveList.empty());
        EXPECT_EQ(saved->mTimeSaved, 0.0f);
        EXPECT_EQ(saved->mBestMoves, bestMoves);
        EXPECT_FLOAT_EQ(saved->mBestTime, c.timeRecord ? time : c.bestTime);
        ASSERT_TRUE(Game::mLevelStatusList3x3);
        EXPECT_EQ(*Game::mLevelStatusList3x3, std::vector<int>{1});
    }
}

TEST_F(MainTest, NextLevelSkipsFinishedLevelsAndGoesHomeAfterTheLast) {
    const int last = Game::mLevelCount;
    ASSERT_GE(last, 8);
    const struct {
        LevelType type;
        int current;
        std::vector<int> finished;
        int next;  // 0: home
    } cases[] = {
        {LevelType::Enum_3x3, 3, {4, 5}, 6},
        {LevelType::Enum_3x3, 3, {}, 4},
        {LevelType::Enum_4x4, 3, {3, 4, 5, 6, 7, 8}, 9},
        // When every later level is finished, the next one opens all the same.
        {LevelType::Enum_5x5, 3, [&] {
             std::vector<int> all;
             for (int n = 4; n <= last; ++n) all.push_back(n);
             return all;
         }(), 4},
        {LevelType::Enum_6x6, last, {}, 0},
        // Sizes without progress lists count every level as finished.
        {LevelType::Enum_7x7, 3, {}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GameLogicBase::GetLevelTypeString(c.type) + " level " + std::to_string(c.current));
        if (auto* list = Game::LevelStatusList(c.type)) *list = c.finished;
        Open(c.type, c.current);
        main_->NextLevel();
        runner_->RunFrames(2);
        if (c.next == 0) {
            EXPECT_EQ(world_->sceneName(), GameConstValue::SceneNameHome);
            continue;
        }
        ASSERT_TRUE(RunUntilReady());
        EXPECT_EQ(Game::mCurrentLevelNumber, c.next);
        EXPECT_EQ(TextOf("TopBar/LevelNumberText"), "Level " + std::to_string(c.next));
        EXPECT_EQ(main_->mBlockList.size(), static_cast<std::size_t>(static_cast<int>(c.type) * static_cast<int>(c.type)));
        Leave();
    }
}

TEST_F(MainTest, ResetKeepsTheRecordsAndBringsBackTheSeededBoard) {
    core::LevelData records;
    records.mBestMoves = 12;
    records.mBestTime = 30.0f;
    Store(LevelType::Enum_3x3, 4, records);
    Open(LevelType::Enum_3x3, 4);
    const Board shuffled = Cells();
    EXPECT_EQ(TextOf("MoveCounter/Best"), "Best moves: 12");
    EXPECT_EQ(TextOf("TimeCounter/Best"), "Best time: 00:30.0");
    DragBlock(0, 1, 0);
    DragBlock(4, 0, -1);
    runner_->RunFrames(120);
    ASSERT_NE(Cells(), shuffled);

    Tap("ResetButton");
    ASSERT_TRUE(Shown("ResetPanel"));
    EXPECT_EQ(TextOf("ResetPanel/Panel/Title"), "Restart this level?");
    Tap("ResetPanel/Panel/CancelButton");
    EXPECT_FALSE(Shown("ResetPanel"));
    EXPECT_EQ(main_->PlayerMoveCount(), 2);

    Tap("ResetButton");
    Tap("ResetPanel/Panel/OKButton");
    ASSERT_TRUE(RunUntilReady());
    EXPECT_FALSE(Shown("ResetPanel"));
    EXPECT_EQ(Cells(), shuffled);
    EXPECT_EQ(TextOf("MoveCounter/Text"), "Moves: 0");
    EXPECT_EQ(TextOf("TimeCounter/Text"), "Time: 00:00.0");
    EXPECT_EQ(TextOf("MoveCounter/Best"), "Best moves: 12");
    const std::optional<core::LevelData> saved = Saved(LevelType::Enum_3x3, 4);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->mUserMoveList.size(), 9u);
    EXPECT_EQ(saved->mTimeSaved, 0.0f);
    EXPECT_EQ(saved->mBestMoves, 12);
    EXPECT_EQ(saved->mBestTime, 30.0f);
}

// The video button waits for a video; a watched one counts the badge up one by one every
// 0.05 s; a change of one shows at once.
// With the animation off the board fades in at once and a hint shows each of its moves for
// one frame; the hint's first frame goes to the solver.
TEST_F(MainTest, WithAnimationOffAHintTakesOneFramePerMove) {
    shell::PreferenceValues values;
    values.animation = shell::AnimationSpeed::Off;
    shell::Preferences::Change(values);
    Open(LevelType::Enum_4x4, 3);
    for (const auto& block : main_->mBlockList) EXPECT_GE(block->GetComponent<engine::Image>()->color.a, 1.0f);
    for (int hint = 0; hint < 3; ++hint) {
        SCOPED_TRACE(hint);
        const std::size_t before = main_->mLevelData.mUserMoveList.size();
        main_->Hint();
        int frames = 0;
        const auto played = [&] { return main_->mLevelData.mUserMoveList.size() > before && !main_->mOprLocked; };
        while (!played() && frames < 500) {
            runner_->RunFrames(1);
            ++frames;
        }
        const auto moves = static_cast<int>(main_->mLevelData.mUserMoveList.size() - before);
        ASSERT_GT(moves, 0);
        EXPECT_EQ(frames, moves + 1);
    }
}

TEST_F(MainTest, RewardedVideoCountsTheHintBadgeUp) {
    Verotile_UserData::mUserCoins = 0;
    Open(LevelType::Enum_3x3, 1);
    ASSERT_EQ(TextOf("HintButton/Badge/Count"), "0");
    EXPECT_EQ(TextOf("VideoButton/Label"), "Get 20 hints");
    main_->Hint();  // no hint left: nothing happens
    runner_->RunFrames(2);
    EXPECT_EQ(main_->mGameStatus, GameStatus::Enum_Ready);

    auto* video = main_->mWatchVideoButton->GetComponent<engine::Button>();
    EXPECT_FALSE(video->interactable);
    ASSERT_TRUE(runner_->RunUntil([&] { return video->interactable; }, 60 * 30));
    // The label from the press on: the video, its close, the count.
    std::vector<std::pair<std::int64_t, std::string>> changes{{0, "0"}};
    const auto watch = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            runner_->RunFrames(1);
            const std::string now = TextOf("HintButton/Badge/Count");
            if (now != changes.back().second) changes.emplace_back(world_->time().frameCount(), now);
        }
    };
    DragBlock(0, 1, 0);  // the clock runs
    ASSERT_EQ(main_->mGameStatus, GameStatus::Enum_Running);
    const float clockBefore = main_->mLevelData.mTimeSaved;
    Tap("VideoButton");
    const auto overlays = [&] { return world_->FindComponents<engine::AdvertOverlay>(); };
    ASSERT_FALSE(overlays().empty());
    watch(60 * 5 + 30);  // the whole video
    ASSERT_TRUE(overlays().front()->showing());
    overlays().front()->Close();
    watch(120);
    // The level's clock leaves the video out: only the two seconds after it count.
    EXPECT_NEAR(main_->mLevelData.mTimeSaved - clockBefore, 2.0f, 0.15f);
    changes.erase(changes.begin());
    ASSERT_EQ(changes.size(), 20u);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].second, std::to_string(i + 1));
        // The first steps come with the reward, under the advert, where the game stands
        // still, and straddle its close; the rest keep the beat.
        if (i > 2) {
            EXPECT_EQ(changes[i].first - changes[i - 1].first, 3) << "at " << i + 1;  // 0.05 s
        }
    }
    EXPECT_EQ(Verotile_UserData::mUserCoins, 20);

    Verotile_UserData::mUserCoins = 21;
    main_->UpdateHintInfo();
    EXPECT_EQ(TextOf("HintButton/Badge/Count"), "21");
}

// A saved level that cannot be read is kept aside and the level starts from its seeded board.
TEST_F(MainTest, UnreadableSavedLevelIsKeptAsideAndTheLevelStartsAfresh) {
    Open(LevelType::Enum_3x3, 5);
    const Board shuffled = Cells();
    Leave();
    {
        std::ofstream out(SavedPath(LevelType::Enum_3x3, 5), std::ios::binary | std::ios::trunc);
        out << "not a saved level";
    }
    Open(LevelType::Enum_3x3, 5);
    EXPECT_EQ(Cells(), shuffled);
    EXPECT_TRUE(std::filesystem::exists(SavedPath(LevelType::Enum_3x3, 5) + ".bad"));
    EXPECT_TRUE(engine::Log::ContainsError("starts from its first shuffle"));
    const std::optional<core::LevelData> saved = Saved(LevelType::Enum_3x3, 5);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->mUserMoveList.size(), 9u);

    // A history that is not a whole shuffle is replaced; the records and time stay.
    core::LevelData partial = *saved;
    partial.mUserMoveList.resize(4);
    partial.mTimeSaved = 12.0f;
    partial.mBestMoves = 7;
    Leave();
    Store(LevelType::Enum_3x3, 5, partial);
    Open(LevelType::Enum_3x3, 5);
    EXPECT_EQ(Cells(), shuffled);
    EXPECT_EQ(TextOf("TimeCounter/Text"), "Time: 00:12.0");
    EXPECT_EQ(TextOf("MoveCounter/Best"), "Best moves: 7");
}

// A won level is one line of the solves file, with the moves and time of the win panel
// and the undos and hints it took; the frames after the win add nothing.
TEST_F(MainTest, AWonLevelAppendsOneSolve) {
    Verotile_UserData::mUserCoins = 100;
    Open(LevelType::Enum_3x3, 2);
    DragBlock(0, 1, 0);
    main_->UndoMove();
    ASSERT_TRUE(runner_->RunUntil([&] { return !main_->mOprLocked; }, 200));
    ASSERT_TRUE(PlayByHints());
    runner_->RunFrames(120);

    const std::vector<shell::SolveRecord> solves = shell::ReadSolves()->records;
    ASSERT_EQ(solves.size(), 1u);
    const shell::SolveRecord& solve = solves.front();
    EXPECT_EQ(solve.mode, shell::SolveMode::Campaign);
    EXPECT_EQ(solve.size, 3);
    EXPECT_EQ(solve.picture, "picture-2");
    EXPECT_EQ(solve.moves, main_->mWinInfo.mMoves);
    EXPECT_EQ(solve.tenths, core::ClockTenths(main_->mWinInfo.mTimeCost));
    EXPECT_EQ(solve.undos, 1);
    EXPECT_GT(solve.hints, 0);
    EXPECT_TRUE(solve.hinted);
}

// A level left and resumed counts the hints and undos of both openings in its solve; a
// fresh shuffle of a won level starts them from nothing.
TEST_F(MainTest, AResumedLevelsSolveCountsEveryOpening) {
    Verotile_UserData::mUserCoins = 100;
    Open(LevelType::Enum_3x3, 3);
    DragBlock(0, 1, 0);
    main_->UndoMove();
    ASSERT_TRUE(runner_->RunUntil([&] { return !main_->mOprLocked; }, 200));
    main_->Hint();
    ASSERT_TRUE(runner_->RunUntil([&] { return !main_->mOprLocked; }, 2000));
    ASSERT_NE(main_->mGameStatus, GameStatus::Enum_Over);
    Leave();

    Open(LevelType::Enum_3x3, 3);
    DragBlock(0, 1, 0);
    main_->UndoMove();
    ASSERT_TRUE(runner_->RunUntil([&] { return !main_->mOprLocked; }, 200));
    ASSERT_TRUE(PlayByHints());
    std::vector<shell::SolveRecord> solves = shell::ReadSolves()->records;
    ASSERT_EQ(solves.size(), 1u);
    EXPECT_EQ(solves[0].undos, 2);
    EXPECT_GE(solves[0].hints, 2);

    Leave();
    Open(LevelType::Enum_3x3, 3);
    ASSERT_TRUE(PlayByHints());
    solves = shell::ReadSolves()->records;
    ASSERT_EQ(solves.size(), 2u);
    EXPECT_EQ(solves[1].undos, 0);
}

// Counts kept for a resumed level that lie past what a solve line holds are not read; those
// at the very top stay there. Either way the win is one readable solve, hinted.
TEST_F(MainTest, AResumedLevelsCountsStayWithinWhatASolveLineHolds) {
    struct Case {
        std::string kept;
        int hints;  // in the solve; -1: this opening's own
        int undos;
    };
    const std::string most = std::to_string(shell::kMostCounted);
    const Case cases[] = {
        {"2147483647,2147483647", -1, 1},
        {most + "," + most, shell::kMostCounted, shell::kMostCounted},
    };
    Verotile_UserData::mUserCoins = 100;
    int level = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        Open(LevelType::Enum_3x3, level);
        DragBlock(0, 1, 0);
        Leave();
        WriteDataFile("solves-open/3x3-" + std::to_string(level),
                      std::vector<std::uint8_t>(c.kept.begin(), c.kept.end()));
        Open(LevelType::Enum_3x3, level);
        main_->UndoMove();
        ASSERT_TRUE(runner_->RunUntil([&] { return !main_->mOprLocked; }, 200));
        ASSERT_TRUE(PlayByHints());
        const std::vector<shell::SolveRecord> solves = shell::ReadSolves()->records;
        ASSERT_FALSE(solves.empty());
        const shell::SolveRecord& solve = solves.back();
        EXPECT_EQ(solve.picture, "picture-" + std::to_string(level));
        if (c.hints >= 0) {
            EXPECT_EQ(solve.hints, c.hints);
        } else {
            EXPECT_GT(solve.hints, 0);
            EXPECT_LT(solve.hints, 60);
        }
        EXPECT_EQ(solve.undos, c.undos);
        EXPECT_TRUE(solve.hinted);
        Leave();
        ++level;
    }
}

}  // namespace

// The finished picture stays in view: for a second after the win no card reaches the
// board, and at rest the card leaves the picture's upper two thirds clear, on every screen
// shape. The animation off puts the card at rest at once. A tap beside the card hides it,
// the next brings it back.
TEST_F(MainTest, TheWinLeavesThePictureInView) {
    const struct {
        engine::Vector2 screen;
        shell::AnimationSpeed speed;
        int clearFrames;  // frames after the win with the card below the board
    } cases[] = {
        {{1080.0f, 1920.0f}, shell::AnimationSpeed::Normal, 60},
        {{1080.0f, 2340.0f}, shell::AnimationSpeed::Normal, 60},
        {{1536.0f, 2048.0f}, shell::AnimationSpeed::Normal, 60},
        {{1080.0f, 1920.0f}, shell::AnimationSpeed::Off, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        shell::PreferenceValues values;
        values.animation = c.speed;
        shell::Preferences::Change(values);
        runner_->Resize(c.screen);
        Verotile_UserData::mUserCoins = 100;
        Open(LevelType::Enum_3x3, 1);
        for (int hint = 0; hint < 60 && main_->mGameStatus != GameStatus::Enum_Over; ++hint) {
            main_->Hint();
            runner_->RunFrames(1);
            ASSERT_TRUE(runner_->RunUntil(
                [&] { return main_->mGameStatus == GameStatus::Enum_Over || !main_->mOprLocked; }, 2000));
        }
        ASSERT_EQ(main_->mGameStatus, GameStatus::Enum_Over);
        const engine::Rect area = engine::RectOnCanvas(*main_->mGameAreaImage);
        const auto cardTop = [&] {
            engine::GameObject* card = runner_->Find("WinPanel/Panel");
            return card != nullptr ? engine::RectOnCanvas(*card).yMax() : -1.0f;
        };
        for (int frame = 0; frame < c.clearFrames; ++frame) {
            ASSERT_LE(cardTop(), area.y) << "frame " << frame;
            runner_->RunFrames(1);
        }
        runner_->RunFrames(c.speed == shell::AnimationSpeed::Off ? 1 : 60);
        EXPECT_GT(cardTop(), area.y) << "the card has come";
        EXPECT_LE(cardTop(), area.y + area.height / 3.0f);

        const engine::Vector2 picture{area.x + area.width * 0.5f, area.y + area.height * 0.8f};
        runner_->Tap(picture);
        EXPECT_FALSE(Shown("WinPanel/Panel"));
        runner_->Tap(picture);
        EXPECT_TRUE(Shown("WinPanel/Panel"));
        Leave();
    }
}

// A hinted win earns at most two stars against the shortest solution known for the
// level's start, which the card names; the count is kept in the size's stars file.
TEST_F(MainTest, AWinEarnsStarsAgainstTheShortestKnownSolution) {
    Verotile_UserData::mUserCoins = 100;
    Open(LevelType::Enum_3x3, 1);
    EXPECT_EQ(shell::LoadLastPlayed(), (shell::LastPlayed{3, 1})) << "home offers to continue it";
    const int shortest = main_->ShortestKnown();
    ASSERT_GT(shortest, 0);
    EXPECT_LE(shortest, static_cast<int>(solver::RouteBack(std::span(main_->mLevelData.mUserMoveList).first(9)).size()));
    ASSERT_TRUE(PlayByHints());
    const int expected = main_->mWinInfo.mMoves <= shortest * 2.5 ? 2 : 1;
    EXPECT_EQ(main_->StarsEarned(), expected);
    EXPECT_EQ(shell::LoadLevelStars(3), (shell::LevelStarsMap{{1, expected}}));
    EXPECT_EQ(TextOf("WinPanel/Panel/ShortestText"), "Shortest known: " + std::to_string(shortest) + " moves");
    runner_->RunFrames(120);  // the stars fill once the card is up
    for (int i = 1; i <= 3; ++i) {
        const auto* star = runner_->Find("WinPanel/Panel/Stars/" + std::to_string(i))->GetComponent<engine::Image>();
        EXPECT_TRUE(star->sprite->name().starts_with(i <= expected ? "win_star" : "star")) << i;
    }
}

// The plan of a 6x6 level's start is searched while the level is shown; the shortest known
// is never longer than undoing the shuffle.
TEST_F(MainTest, TheShortestKnownOfALargeLevelIsReadyWhenItOpens) {
    Open(LevelType::Enum_6x6, 4);
    EXPECT_TRUE(runner_->RunUntil([&] { return main_->IsShortestPlanned(); }, 600));
    const auto undone = static_cast<int>(solver::RouteBack(std::span(main_->mLevelData.mUserMoveList).first(36)).size());
    EXPECT_GT(main_->ShortestKnown(), 0);
    EXPECT_LE(main_->ShortestKnown(), undone);
}

// The undo button carries the hint it costs exactly while hints remain; with none left the
// hint button says where more come from instead of doing nothing.
TEST_F(MainTest, CostsAreShownBeforeTheyArePaid) {
    const struct {
        int hints;
        bool badge;
        bool toast;
    } cases[] = {{3, true, false}, {1, true, false}, {0, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hints);
        Verotile_UserData::mUserCoins = c.hints;
        Open(LevelType::Enum_4x4, 2);
        EXPECT_EQ(Shown("UndoButton/CostBadge"), c.badge);
        platform_->toasts.clear();
        const std::size_t moves = main_->mLevelData.mUserMoveList.size();
        main_->OnHintButtonClicked();
        runner_->RunUntil([&] { return !main_->mOprLocked && main_->mLevelData.mUserMoveList.size() > moves; }, 300);
        ASSERT_EQ(platform_->toasts.size(), c.toast ? 1u : 0u);
        if (c.toast) {
            EXPECT_EQ(platform_->toasts.back().text, "No hints left. Watch a video to get more.");
            EXPECT_EQ(main_->mLevelData.mUserMoveList.size(), moves);
        }
        runner_->RunFrames(2);
        EXPECT_EQ(Shown("UndoButton/CostBadge"), Verotile_UserData::mUserCoins > 0) << "after the hint was paid";
        Leave();
    }
}

// Holding the preview (a finger or the P key) lays the whole picture over the board until
// released; a short tap shows it large until the next tap.
TEST_F(MainTest, HoldingThePreviewPeeksAndATapEnlargesIt) {
    Open(LevelType::Enum_4x4, 3);
    engine::GameObject* frame = runner_->Find("PreviewFrame");
    ASSERT_NE(frame, nullptr);
    const engine::Vector2 at = runner_->CanvasToScreen(runner_->CenterOnCanvas(*frame));
    const auto finger = [&](engine::PointerInput::Phase phase) {
        runner_->ui().Queue(engine::PointerInput{phase, 0, at, true});
    };
    const auto key = [&](bool down) { runner_->ui().Queue(engine::KeyInput{engine::Key::P, down}); };
    const Board before = Cells();
    struct Hold {
        const char* by;
        std::function<void(bool)> press;
    };
    const Hold holds[] = {
        {"finger", [&](bool down) { finger(down ? engine::PointerInput::Phase::Down : engine::PointerInput::Phase::Up); }},
        {"key", key},
    };
    for (const Hold& hold : holds) {
        SCOPED_TRACE(hold.by);
        hold.press(true);
        runner_->RunFrames(30);
        engine::GameObject* peek = runner_->Find("GameArea/PeekPicture");
        ASSERT_NE(peek, nullptr);
        EXPECT_EQ(engine::RectOnCanvas(*peek), engine::RectOnCanvas(*main_->mGameAreaImage));
        EXPECT_NE(peek->GetComponent<engine::Image>()->sprite, nullptr);
        hold.press(false);
        runner_->RunFrames(2);
        EXPECT_FALSE(Shown("GameArea/PeekPicture"));
        EXPECT_FALSE(Shown("EnlargedPicture")) << "a held press is no tap";
    }
    EXPECT_EQ(Cells(), before);

    Tap("PreviewFrame");
    EXPECT_FALSE(Shown("GameArea/PeekPicture"));
    ASSERT_TRUE(Shown("EnlargedPicture/Picture"));
    EXPECT_GT(engine::RectOnCanvas(*runner_->Find("EnlargedPicture/Picture")).width, 900.0f);
    Tap("EnlargedPicture");
    runner_->RunFrames(1);
    EXPECT_FALSE(Shown("EnlargedPicture"));
    EXPECT_EQ(world_->sceneName(), GameConstValue::SceneNameMain);
}

// The card's stars fill one after another once it rests, a step apart; with animations off
// they are all there with the card.
TEST_F(MainTest, TheEarnedStarsFillOneByOneOnceTheCardRests) {
    const auto filled = [&] {
        int count = 0;
        for (int i = 1; i <= 3; ++i) {
            engine::GameObject* star = runner_->Find("WinPanel/Panel/Stars/" + std::to_string(i));
            if (star != nullptr && star->GetComponent<engine::Image>()->sprite->name().starts_with("win_star")) ++count;
        }
        return count;
    };
    for (const shell::AnimationSpeed speed : {shell::AnimationSpeed::Normal, shell::AnimationSpeed::Off}) {
        SCOPED_TRACE(speed == shell::AnimationSpeed::Off ? "off" : "normal");
        shell::PreferenceValues values;
        values.animation = speed;
        shell::Preferences::Change(values);
        Verotile_UserData::mUserCoins = 100;
        Open(LevelType::Enum_3x3, 1);
        ASSERT_TRUE(PlayByHints());
        const int earned = main_->StarsEarned();
        ASSERT_GE(earned, 2) << "a hinted win of this level earns two";
        std::vector<int> counts;  // each frame's filled stars, from the win on
        int settled = -1;         // the first frame with the card at rest
        for (int frame = 0; frame < 120; ++frame) {
            if (settled < 0 && WinMoment::Settled(*main_)) settled = frame;
            counts.push_back(filled());
            runner_->RunFrames(1);
        }
        if (speed == shell::AnimationSpeed::Off) {
            EXPECT_EQ(counts.front(), earned);
        } else {
            // None while the picture shows and the card rises, then one a step.
            EXPECT_GT(settled, 60) << "the fade, the sweep and the rise come first";
            const auto first = std::find(counts.begin(), counts.end(), 1);
            const auto second = std::find(counts.begin(), counts.end(), 2);
            ASSERT_NE(second, counts.end());
            EXPECT_TRUE(std::all_of(counts.begin(), first, [](int c) { return c == 0; }));
            EXPECT_LE(std::abs(first - counts.begin() - settled), 1);
            EXPECT_NEAR(static_cast<double>(second - first), StarRowFill::kStepSeconds * 60.0, 1.0);
            EXPECT_EQ(counts.back(), earned);
        }
        Leave();
    }
}
