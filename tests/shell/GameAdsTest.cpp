/*
 * Runs the advert controller on a game object and looks at its dealings with the user data: hints
 * credited, the file saved, unit ids chosen. The tests get the controller through
 * LoadAdsController, step frames until adverts are loaded or a video has run, and then compare
 * counters, log lines and the inode of the user data file.
 */
#include <algorithm>
#include <string>

#include "engine/platform/AdvertOverlay.h"
#include "engine/platform/AdvertSdk.h"
#include "services/AdsController.h"
#include "shell/GameConstValue.h"
#include "tests/shell/GameTestSupport.h"

namespace {

// The advert controller on the game object, wired to the user data the way the game wires it.
class GameAdsTest : public GameObjectFixture {
protected:
    void SetUp() override {
        GameObjectFixture::SetUp();
        game_ = GameWithoutLoading();
    }

    // Repeated calls give the same controller while it lives; after it is destroyed the next call
    // attaches a new one.
    AdsController* Ads() {
        game_->LoadAdsController();
        return game_->mAdsController.get();
    }

    // Gives up after 1200 frames, so a video that does not load fails the test instead of hanging
    // it.
    void RunUntilVideoReady(AdsController& ads) {
        for (int frame = 0; frame < 60 * 20 && !ads.IsRewardedAdReady(); ++frame) RunFrames(1);
        ASSERT_TRUE(ads.IsRewardedAdReady());
    }

    // The count covers the whole log, so callers compare it before and after a step.
    static int Saves() {
        const auto lines = engine::Log::Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [](const auto& line) { return line.text.starts_with("saveUserData"); }));
    }

    Game* game_ = nullptr;
};

TEST_F(GameAdsTest, AnEarnedVideoCreditsTwentyHintsAndSavesOnce) {
    AdsController* ads = Ads();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(Ads(), ads) << "attached once";
    RunFrames(1);
    EXPECT_FLOAT_EQ(game_->mTimeOnLastInterstitialAdShown, static_cast<float>(world_->time().time()))
        << "the first interstitial waits its interval from here";

    Verotile_UserData::mUserCoins = -3;
    RunUntilVideoReady(*ads);
    ads->ShowRewardedAd();
    const int savesBefore = Saves();
    // A save that puts a new file in place changes the inode, which shows that the data reached
    // the folder.
    const ino_t before = InodeOf(UserDataPath());
    RunFrames(60 * 5 + 2);
    EXPECT_EQ(Verotile_UserData::mUserCoins, GameConstValue::RewardHintsPerVideo) << "from nothing, not from -3";
    EXPECT_EQ(Saves() - savesBefore, 1);
    EXPECT_NE(InodeOf(UserDataPath()), before);
    EXPECT_TRUE(game_->mNeedingUpdateHintInfo);

    // Closing the overlay after the reward must neither credit nor save a second time.
    for (auto* overlay : world_->FindComponents<engine::AdvertOverlay>()) overlay->Close();
    RunFrames(60);
    EXPECT_EQ(Verotile_UserData::mUserCoins, GameConstValue::RewardHintsPerVideo);
    EXPECT_EQ(Saves() - savesBefore, 1);
}

TEST_F(GameAdsTest, RequestsUseTheUnitIdsThatTheUserDataChose) {
    struct Case {
        bool testAds;
        const std::string& interstitial;
        const std::string& video;
    };
    for (const Case c : {Case{false, GameConstValue::InterstitialIDProduction, GameConstValue::VideoIDProduction},
                         Case{true, GameConstValue::InterstitialIDTest, GameConstValue::VideoIDTest}}) {
        Verotile_UserData::mIsTestAd = c.testAds;
        Verotile_UserData::InitAdID();
        engine::Log::Clear();
        AdsController* ads = Ads();
        ads->RequestAndLoadInterstitialAd();
        ads->RequestAndLoadRewardedAd();
        RunFrames(60 * 3);
        ASSERT_TRUE(ads->IsRewardedAdReady() && ads->IsInterstitialAdReady());
        EXPECT_EQ(ads->interstitialAd.load()->unitId(), c.interstitial);
        EXPECT_EQ(ads->rewardedAd.load()->unitId(), c.video);
        // The next round needs a new controller, since this one already holds adverts loaded with
        // the old ids.
        world_->Destroy(ads);
        RunFrames(1);
    }
}

}  // namespace
