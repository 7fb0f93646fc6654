#include <set>
#include <string>

#include "PlayFixture.h"
#include "core/Board.h"
#include "engine/scene/World.h"
#include "engine/platform/AdvertOverlay.h"
#include "engine/platform/AdvertSdk.h"
#include "services/AdsController.h"
#include "shell/LanguageManager.h"

namespace {

class Counters : public PlayFixture {};

TEST_F(Counters, RandomShuffleOn4x4RecordsSixteenSilentMoves) {
    TestController& c = MakeBoard(4);
    c.mLevelData.mUserMoveList.push_back({1, core::BlockMoveDirection::Enum_Horizontal, 1});
    c.ApplyDisrupt(core::LevelData{}, c.DrawRandomDisrupt(7));
    ASSERT_EQ(c.mLevelData.mUserMoveList.size(), 16u);
    EXPECT_EQ(c.mLevelData.mDisruptMoveCount, 16);
    for (const core::Move& move : c.mLevelData.mUserMoveList) {
        EXPECT_GE(move.mOffset, 1);
        EXPECT_LE(move.mOffset, 3);
    }
    EXPECT_NE(Cells(), core::Board::Solved(4).mCells);
    EXPECT_EQ(moveText_->text, LanguageManager::GetStringByKey(LanguageManager::LANGUAGE_STRING_MOVES) + "0");
    EXPECT_FALSE(undoButton_->interactable);

    // The same seed gives the same board.
    const std::vector<int> first = Cells();
    TestController& again = MakeBoard(4);
    again.ApplyDisrupt(core::LevelData{}, again.DrawRandomDisrupt(7));
    EXPECT_EQ(Cells(), first);

    // From a generator of its own: the engine's, which draws fresh practice seeds, goes on
    // as if nothing had drawn.
    engine::Random untouched = world_->random();
    (void)again.DrawRandomDisrupt(9);
    EXPECT_EQ(world_->random().NextUInt(), untouched.NextUInt());
}

TEST_F(Counters, MoveTextCountsPlayerMovesOnly) {
    TestController& c = MakeBoard(3);
    const std::string prefix = LanguageManager::GetStringByKey(LanguageManager::LANGUAGE_STRING_MOVES);
    c.ApplyDisrupt(core::LevelData{}, c.DrawRandomDisrupt(3));
    c.Move(4, core::BlockMoveDirection::Enum_Verticle, 1, MoveOprerationType::Enum_AddMove, true);
    EXPECT_EQ(moveText_->text, prefix + "1");
    EXPECT_TRUE(undoButton_->interactable);
    // A record cleared under its shuffle count reads as no player move, not a negative one.
    c.mLevelData.ClearCachedData();
    c.UpdateMoveText();
    EXPECT_EQ(moveText_->text, prefix + "0");
    EXPECT_FALSE(undoButton_->interactable);
}

TEST_F(Counters, ClockRefreshesTenTimesASecondFromItsBase) {
    TestController& c = MakeBoard(3);
    const std::string prefix = LanguageManager::GetStringByKey(LanguageManager::LANGUAGE_STRING_TIME_USED);
    c.mLevelData.mTimeSaved = 30.0f;
    c.StartTask(c.RunClock(30.0f));
    RunFrames(5);
    EXPECT_EQ(timeText_->text, "");  // waits for the level to be ready
    c.mGameStatus = GameStatus::Enum_Ready;
    RunFrames(30);
    EXPECT_EQ(timeText_->text, prefix + "00:30.0");  // ready: the stored time stands

    c.SetGameStatus(GameStatus::Enum_Running);
    std::set<std::string> shown;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        shown.insert(timeText_->text);
    }
    EXPECT_EQ(shown.size(), 10u);
    EXPECT_NEAR(c.mLevelData.mTimeSaved, 31.0f, 0.11f);

    c.mGameStatus = GameStatus::Enum_Over;
    RunFrames(7);
    EXPECT_EQ(c.RunningTaskCount(), 0u);
}

TEST_F(Counters, ClockWithoutLabelEndsAtOnce) {
    TestController& c = MakeBoard(3);
    c.mTimeText = nullptr;
    c.StartTask(c.RunClock(0.0f));
    EXPECT_EQ(c.RunningTaskCount(), 0u);
}

TEST_F(Counters, TextForms) {
    EXPECT_EQ(GameLogicBase::GetLevelTypeString(core::LevelType::Enum_5x5), "5x5");
    EXPECT_EQ(GameLogicBase::GetLevelTypeString(core::LevelType::Enum_9x9), "9x9");
    EXPECT_EQ(GameLogicBase::GetTimeStringFromValue(3599.9f, false), "59:59.8");
}

TEST_F(Counters, InterstitialGoesToTheAdvertController) {
    TestController& c = MakeBoard(3);
    c.ShowInterstitialAd();  // no controller yet: nothing
    EXPECT_FALSE(engine::Log::Contains("Interstitial ad"));
    Game::Instance()->LoadAdsController();
    c.ShowInterstitialAd();
    EXPECT_TRUE(engine::Log::Contains("Interstitial ad is not ready yet."));
}

TEST_F(Counters, AWinShowsAnInterstitialOnlyOnceTheIntervalHasPassed) {
    TestController& c = MakeBoard(3);
    Game* game = Game::Instance();
    auto runTo = [&](double seconds) {
        while (!world_->time().Reached(seconds)) RunFrames(1);
    };
    // The game has run a while before the first play screen after the tutorial.
    constexpr double kStart = 100.0;
    runTo(kStart);
    game->LoadAdsController();
    struct Win {
        double at;   // seconds after the controller started
        bool shows;  // the clock restarts exactly when one is shown
    };
    // None before 90 s though one is loaded at 32 s; one at 95 s; none 60 s after it.
    for (const Win win : {Win{40.0, false}, Win{95.0, true}, Win{155.0, false}, Win{186.0, true}}) {
        const double at = kStart + win.at;
        runTo(at);
        const float lastBefore = game->mTimeOnLastInterstitialAdShown;
        c.ScheduleInterstitialAd();
        EXPECT_EQ(c.IsInvoking("ShowInterstitialAd"), win.shows) << win.at;
        EXPECT_FLOAT_EQ(game->mTimeOnLastInterstitialAdShown, win.shows ? static_cast<float>(at) : lastBefore);
        runTo(at + GameLogicBase::kInterstitialDelaySeconds - 0.05);
        EXPECT_FALSE(engine::AdvertSdk::IsShowing());
        runTo(at + GameLogicBase::kInterstitialDelaySeconds);
        EXPECT_EQ(engine::AdvertSdk::IsShowing(), win.shows) << win.at;
        // The game stands still under the advert; it can be closed after 3 s.
        RunFrames(60 * 4);
        for (auto* overlay : world_->FindComponents<engine::AdvertOverlay>()) overlay->Close();
    }

    // The practice self-test restarts the clock without showing one.
    runTo(kStart + 300.0);
    c.ScheduleInterstitialAd(false);
    EXPECT_FALSE(c.IsInvoking("ShowInterstitialAd"));
    EXPECT_FLOAT_EQ(game->mTimeOnLastInterstitialAdShown, static_cast<float>(kStart + 300.0));
}

}  // namespace
