/*
 * Follows the advertising controller over minutes of virtual time: when it requests adverts, when
 * they are ready, and what showing, closing and failing lead to. The evidence is mostly log lines,
 * counted by their exact text, along with toasts and the reward counter. The fixture runs the
 * controller's first frame and then notes `start_`, and the times in the tests are seconds from
 * there. The SDK keeps static state, so it is reset both before and after each test.
 */
#include "services/AdsController.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "LinkedGameFixture.h"
#include "engine/platform/AdvertOverlay.h"
#include "engine/platform/AdvertSdk.h"
#include "engine/render/HeadlessRunner.h"
#include "services/AndroidTool.h"

namespace {

// The controller on the stand-in game object, on the virtual clock, with developer toasts on.
class AdsControllerTest : public LinkedGameFixture {
protected:
    void SetUp() override {
        LinkedGameFixture::SetUp();
        engine::AdvertSdk::Reset();
        // Set before the controller's first frame, so that messages of the start-up sequence are
        // toasted too.
        platform_->developmentBuild = true;
        runner_ = std::make_unique<engine::HeadlessRunner>(*world_);
        ads_ = game_->AddComponent<AdsController>();
        Frames(1);  // its first frame: the start-up sequence
        start_ = world_->time().timeWithPauses();
    }
    void TearDown() override {
        runner_.reset();
        engine::AdvertSdk::Reset();
        LinkedGameFixture::TearDown();
    }

    void Frames(int count) { runner_->RunFrames(count); }
    // Frames until `seconds` after the controller started.
    void RunTo(double seconds) {
        while (!world_->time().ReachedWithPauses(start_ + seconds)) Frames(1);
    }
    static int Count(const std::string& text) {
        const auto lines = engine::Log::Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) { return line.text == text; }));
    }
    bool Toasted(const std::string& text) const {
        return std::any_of(platform_->toasts.begin(), platform_->toasts.end(), [&](const auto& t) { return t.text == text; });
    }
    // Seconds after the start at which each new line `text` appeared, up to `until`.
    std::vector<double> TimesOf(const std::string& text, double until) {
        // `seen` starts at the present count, so lines logged before the call are left out. Two
        // lines in one frame give the same time twice. The clock includes pauses, so it runs on
        // while an advert holds the game still.
        std::vector<double> times;
        for (int seen = Count(text); !world_->time().ReachedWithPauses(start_ + until);) {
            Frames(1);
            for (const int now = Count(text); seen < now; ++seen) times.push_back(world_->time().timeWithPauses() - start_);
        }
        return times;
    }
    engine::AdvertOverlay* Overlay() const {
        const auto overlays = world_->FindComponents<engine::AdvertOverlay>();
        return overlays.empty() ? nullptr : overlays.front();
    }

    std::unique_ptr<engine::HeadlessRunner> runner_;
    AdsController* ads_ = nullptr;
    double start_ = 0.0;
};

void ExpectTimes(const std::vector<double>& got, const std::vector<double>& expected) {
    // Stops here when the lengths differ, as the loop would otherwise read past the end of
    // `expected`.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-6) << i;
}

TEST_F(AdsControllerTest, StartsTheSdkWithTheTestDevicesAndRestartsTheInterstitialClock) {
    EXPECT_TRUE(engine::AdvertSdk::AppPauseOnBackground());
    // The six identifiers are the simulator's name, which comes first, and five of 32 hexadecimal
    // digits each.
    const auto configuration = engine::AdvertSdk::RequestConfiguration();
    EXPECT_EQ(configuration.childDirectedTreatment, engine::ChildDirectedTreatment::Unspecified);
    ASSERT_EQ(configuration.testDeviceIds.size(), 6u);
    EXPECT_EQ(configuration.testDeviceIds.front(), "SIMULATOR");
    for (std::size_t i = 1; i < configuration.testDeviceIds.size(); ++i) {
        const std::string& id = configuration.testDeviceIds[i];
        EXPECT_EQ(id.size(), 32u) << id;
        EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c) != 0; })) << id;
    }
    // The start counts as the moment an interstitial was last shown, so the waiting time between
    // two of them runs from here.
    EXPECT_FLOAT_EQ(timeOnLastInterstitialAdShown_, static_cast<float>(start_));

    RunTo(engine::AdvertSdk::kInitializationSeconds);
    EXPECT_TRUE(engine::Log::Contains("Initialization complete."));
    // A toast follows its log line by a frame, so the message is in the log before it is on the
    // screen.
    Frames(2);
    EXPECT_TRUE(Toasted("The advertising SDK finished initialising."));
}

TEST_F(AdsControllerTest, StatusesAreLoggedAtOnceAndToastedOnTheNextFrame) {
    RunTo(AdsController::kRewardedLoaderFirstWait);
    EXPECT_EQ(Count("Requesting Rewarded ad."), 1);
    EXPECT_FALSE(Toasted("Requesting Rewarded ad."));
    Frames(1);
    EXPECT_TRUE(Toasted("Requesting Rewarded ad."));

    platform_->toasts.clear();
    // From here on the same statuses still reach the log but are no longer toasted.
    platform_->developmentBuild = false;
    RunTo(10.0);
    EXPECT_EQ(Count("Rewarded ad loaded."), 1);
    EXPECT_FALSE(Toasted("Rewarded ad loaded.")) << "developer toasts only";
}

TEST_F(AdsControllerTest, LoadersKeepOneAdvertOfEachKindAndFetchANewOneAfterUse) {
    EXPECT_FALSE(ads_->IsRewardedAdReady());
    EXPECT_FALSE(ads_->IsInterstitialAdReady());
    // Asking for an advert before one is loaded shows nothing and just logs that it is not ready.
    ads_->ShowInterstitialAd();
    ads_->ShowRewardedAd();
    EXPECT_EQ(Count("Interstitial ad is not ready yet."), 1);
    EXPECT_EQ(Count("Rewarded ad is not ready yet."), 1);

    // One request in 100 s: while an advert is in stock, its loader asks for no other.
    ExpectTimes(TimesOf("Requesting Rewarded ad.", 100.0), {5.0});
    EXPECT_TRUE(ads_->IsRewardedAdReady());
    EXPECT_EQ(Count("Requesting Interstitial ad."), 1) << "once, at 30 s";
    EXPECT_TRUE(ads_->IsInterstitialAdReady());

    ads_->ShowInterstitialAd();
    EXPECT_FALSE(ads_->IsInterstitialAdReady()) << "used once";
    // The events of a shown advert arrive with the next frame, not inside the call that shows it.
    Frames(1);
    EXPECT_EQ(Count("Interstitial ad opening."), 1);
    EXPECT_EQ(Count("Interstitial ad recorded an impression."), 1);
    EXPECT_EQ(Count("Interstitial ad received a paid event. (currency: USD, value: 0"), 1);
    // The game, its loaders with it, stands still under the advert; the next request
    // comes within 10 s of game time after it.
    RunTo(115.0);
    EXPECT_EQ(Count("Requesting Interstitial ad."), 1);
    ASSERT_TRUE(Overlay());
    Overlay()->Close();
    Frames(1);
    EXPECT_EQ(Count("Interstitial ad closed."), 1);
    // The loader's wait goes on from where the advert stopped it, so the request falls somewhere
    // in the ten seconds after closing; the limit of 127 s leaves a little room.
    const std::vector<double> again = TimesOf("Requesting Interstitial ad.", 127.0);
    ASSERT_EQ(again.size(), 1u) << "a new one within 10 s";
    EXPECT_GT(again.front(), 115.0);
    RunTo(130.0);
    EXPECT_TRUE(ads_->IsInterstitialAdReady());
}

TEST_F(AdsControllerTest, WithEveryLoadFailingBothLoadersRetryEveryTenSeconds) {
    engine::AdvertSdk::SetEveryLoadFails(true);
    bool everReady = false;
    std::vector<double> rewarded;
    // Collects times as TimesOf does, but also looks at readiness on every frame, so that an
    // advert ready for just a moment would be caught.
    for (int seen = 0; !world_->time().ReachedWithPauses(start_ + 61.0);) {
        Frames(1);
        everReady = everReady || ads_->IsRewardedAdReady() || ads_->IsInterstitialAdReady();
        for (const int now = Count("Requesting Rewarded ad."); seen < now; ++seen) {
            rewarded.push_back(world_->time().timeWithPauses() - start_);
        }
    }
    // The first wait is 5 s and each retry follows 10 s after the last, so the sixth comes at 5 +
    // 5 * 10 = 55 s. By 61 s all six have been answered with a failure.
    ExpectTimes(rewarded, {5.0, 15.0, 25.0, 35.0, 45.0, 55.0});
    EXPECT_FALSE(everReady) << "the video button stays disabled";
    EXPECT_EQ(Count("Requesting Interstitial ad."), 4) << "30, 40, 50 and 60 s";
    EXPECT_EQ(Count("Rewarded ad failed to load with error: " + engine::AdvertSdk::kFailedLoadMessage), 6);
    EXPECT_EQ(Count("Interstitial ad failed to load with error: " + engine::AdvertSdk::kFailedLoadMessage), 3)
        << "the request of 60 s is still under way";
    ExpectTimes(TimesOf("Requesting Interstitial ad.", 81.0), {70.0, 80.0});

    // Once loads succeed again the next attempt brings a video.
    engine::AdvertSdk::SetEveryLoadFails(false);
    // The video loader's attempts go on at 65, 75 and 85 s. Failures end at 81 s, so the one at 85
    // s is the first to succeed, and it has 5 s to load.
    RunTo(90.0);
    EXPECT_TRUE(ads_->IsRewardedAdReady());
}

TEST_F(AdsControllerTest, AVideoCreditsOnlyWhenPlayedToItsEndAndOnlyOnce) {
    struct Case {
        double closeAfterSeconds;
        int credited;
    };
    // The two closing times lie on either side of the video's end: 4.5 s is too early for the
    // reward, 5.5 s is late enough.
    for (const Case c : {Case{4.5, 0}, Case{5.5, 1}}) {
        const int before = videoRewards_;
        // At most 1200 frames, or 20 s: enough for the loader's wait of up to 10 s and the loading
        // itself.
        ASSERT_TRUE(runner_->RunUntil([&] { return ads_->IsRewardedAdReady(); }, 60 * 20));
        ads_->ShowRewardedAd();
        const double shown = world_->time().timeWithPauses() - start_;
        RunTo(shown + c.closeAfterSeconds);
        ASSERT_TRUE(Overlay() && Overlay()->showing());
        Overlay()->Close();
        // A whole second of frames after closing, so that a reward paid a second time would show
        // up in the counter.
        Frames(60);
        EXPECT_EQ(videoRewards_ - before, c.credited) << c.closeAfterSeconds;
        // The log is not cleared between the cases, so this counts the lines of both: none after
        // the first, one after the second.
        EXPECT_EQ(Count("Rewarded ad granted a reward: 10"), c.credited > 0 ? 1 : 0);
        EXPECT_FALSE(ads_->isNeedHandleRewardEvent);
    }
    // A new show lowers a flag left raised, so an old reward never pays twice.
    ads_->isNeedHandleRewardEvent = true;
    ads_->ShowRewardedAd();
    // If the flag were still up, this frame would pay it out and the counter would reach 2.
    Frames(1);
    EXPECT_EQ(videoRewards_, 1);
}

}  // namespace
