/*
 * Drives the advert placeholder frame by frame in a headless world and checks when its callbacks
 * arrive and on which thread. The fixture writes each callback into a journal, tagged main or
 * worker, and the tests compare its entries with the number of frames run. A full-screen scene
 * button lies underneath to show whether input leaks past an advert. Loading comes first, through
 * Loaded, which also attaches the event handlers; showing, tapping and closing follow. The SDK's
 * state is static, so it is reset around every test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AdvertOverlay.h"
#include "engine/platform/AdvertSdk.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Canvas.h"

namespace {

// Frames per simulated second; the SDK's delays in seconds are multiplied by it to get frame
// counts.
constexpr int kFps = 60;

// A world with a full-screen button under where the advert appears, and a journal of
// every callback with the thread it came on.
class AdvertSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears whatever an earlier test left in the static SDK state before the world of this
        // one exists.
        engine::AdvertSdk::Reset();
        world_.RegisterScene("scene", [this](engine::World& w) {
            engine::GameObject* canvas = w.CreateObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
            canvas->AddComponent<engine::CanvasScaler>();
            engine::GameObject* object = w.CreateObject("SceneButton", canvas);
            // Stretched over the whole canvas, so a tap that an advert fails to take lands here
            // and raises sceneClicks_.
            engine::Stretch(object->rect());
            object->AddComponent<engine::Image>();
            object->AddComponent<engine::Button>()->onClick.AddListener([this] { ++sceneClicks_; });
        });
        world_.LoadSceneNow("scene");
    }
    void TearDown() override { engine::AdvertSdk::Reset(); }

    void Note(const std::string& entry) {
        // Callbacks come from worker threads while the test reads on the main one, so the journal
        // is guarded by the mutex. The thread is identified here, inside the callback, because
        // afterwards it could not be told.
        std::lock_guard lock(mutex_);
        journal_.push_back(entry + (std::this_thread::get_id() == main_ ? " (main)" : " (worker)"));
    }
    std::vector<std::string> Journal() {
        // Returns a copy made under the lock, so the caller can compare it while callbacks go on
        // adding entries.
        std::lock_guard lock(mutex_);
        return journal_;
    }

    engine::AdvertSdk::LoadCallback Keep(std::shared_ptr<engine::Advert>& into) {
        // The target is captured by reference and has to outlive the load. The outcome is noted
        // first and then the advert is stored, which leaves the target empty when the load failed
        // without one.
        return [this, &into](std::shared_ptr<engine::Advert> advert, std::optional<engine::AdError> error) {
            Note(error ? "failed: " + error->message : "loaded");
            into = std::move(advert);
        };
    }

    engine::AdEvents Events() {
        engine::AdEvents events;
        events.opened = [this] { Note("opened"); };
        events.closed = [this] { Note("closed"); };
        events.impression = [this] { Note("impression"); };
        events.clicked = [this] { Note("clicked"); };
        events.failedToShow = [this](const engine::AdError& error) { Note("failed to show: " + error.message); };
        events.paid = [this](const engine::AdValue& value) { Note("paid " + value.currencyCode); };
        return events;
    }

    // Loads an advert and runs frames until the answer is in, since the callback writes into the
    // local variable. Returns null when the load failed. The journal is emptied at the end, so a
    // test sees just the events that follow.
    std::shared_ptr<engine::Advert> Loaded(engine::AdFormat format) {
        std::shared_ptr<engine::Advert> advert;
        const auto request = engine::AdRequestBuilder().AddKeyword("puzzle").Build();
        if (format == engine::AdFormat::Rewarded) {
            engine::AdvertSdk::LoadRewarded("unit/2", request, Keep(advert));
        } else {
            engine::AdvertSdk::LoadInterstitial("unit/1", request, Keep(advert));
        }
        // Two frames beyond the load delay, so that the callback is sure to have come before the
        // function returns.
        runner_.RunFrames(static_cast<int>(engine::AdvertSdk::kLoadSeconds * kFps) + 2);
        if (advert) advert->SetEvents(Events());
        journal_.clear();
        return advert;
    }

    bool CloseInteractable() {
        // A missing button counts as not interactable, so false alone does not prove that the
        // button is on the screen.
        auto* close = runner_.Find("AdvertClose");
        return close != nullptr && close->GetComponent<engine::Button>()->interactable;
    }

    engine::World world_;
    // Built from world_, so it must stay declared after it: members are initialised in the order
    // of declaration.
    engine::HeadlessRunner runner_{world_};
    // Taken while the fixture is constructed, on the thread that also runs the frames; Note
    // compares against it.
    std::thread::id main_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::vector<std::string> journal_;
    int sceneClicks_ = 0;
};

TEST_F(AdvertSdkTest, CallbacksComeOnWorkersAtFixedFramesAndTheExecutorBringsThemBack) {
    engine::AdvertSdk::Initialize([this] {
        Note("initialised");
        // Queued from inside a worker callback, the very case the executor is for.
        engine::AdvertSdk::ExecuteOnMainThread([this] { Note("executor"); });
    });
    std::shared_ptr<engine::Advert> advert;
    engine::AdvertSdk::LoadInterstitial("unit/1", {}, Keep(advert));
    const int initFrames = static_cast<int>(engine::AdvertSdk::kInitializationSeconds * kFps);
    runner_.RunFrames(initFrames - 1);
    EXPECT_TRUE(Journal().empty()) << "nothing before its delay";
    runner_.RunFrames(1);
    EXPECT_EQ(Journal(), std::vector<std::string>{"initialised (worker)"}) << "done by the end of its frame";
    EXPECT_TRUE(engine::AdvertSdk::IsInitialized());
    runner_.RunFrames(1);
    EXPECT_EQ(Journal().back(), "executor (main)") << "the next frame, on the main thread";

    const int loadFrames = static_cast<int>(engine::AdvertSdk::kLoadSeconds * kFps);
    // initFrames + 1 frames have been run so far, so this brings the total to loadFrames - 1, the
    // last frame on which the advert must still be missing.
    runner_.RunFrames(loadFrames - initFrames - 2);
    EXPECT_FALSE(advert);
    runner_.RunFrames(1);
    ASSERT_TRUE(advert);
    EXPECT_EQ(Journal().back(), "loaded (worker)");
    EXPECT_TRUE(advert->CanShow());
    EXPECT_EQ(advert->unitId(), "unit/1");
    advert->Destroy();
    EXPECT_FALSE(advert->CanShow());
}

TEST_F(AdvertSdkTest, EveryLoadFailsWhenSetSo) {
    engine::AdvertSdk::SetEveryLoadFails(true);
    EXPECT_FALSE(Loaded(engine::AdFormat::Rewarded));
    // Switching the failure off again and loading once more shows that the failed load left
    // nothing behind that blocks later ones.
    engine::AdvertSdk::SetEveryLoadFails(false);
    EXPECT_TRUE(Loaded(engine::AdFormat::Rewarded));
}

TEST_F(AdvertSdkTest, InterstitialClosesOnlyAfterThreeSecondsAndShowsOnce) {
    const auto advert = Loaded(engine::AdFormat::Interstitial);
    ASSERT_TRUE(advert);
    engine::AdvertSdk::ShowInterstitial(advert);
    EXPECT_TRUE(engine::AdvertSdk::IsShowing());
    EXPECT_FALSE(advert->CanShow()) << "used once";
    runner_.RunFrames(1);
    // The order matters as much as the content: opened, impression, paid, all within one frame of
    // showing.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"opened (worker)", "impression (worker)", "paid USD (worker)"}));

    // The advert takes the pointer and the back key; the close button waits.
    runner_.Tap(runner_.CenterOnCanvas(*runner_.Find("AdvertPicture")));
    EXPECT_EQ(sceneClicks_, 0);
    EXPECT_EQ(Journal().back(), "clicked (worker)");
    runner_.PressKey(engine::Key::Escape);
    EXPECT_FALSE(CloseInteractable());
    // The 8 frames held back from the three seconds leave room for those already run above and for
    // the tap below, which must still find the button locked.
    runner_.RunFrames(3 * kFps - 8);
    EXPECT_FALSE(CloseInteractable()) << "not before 3 s";
    runner_.Tap(runner_.CenterOnCanvas(*runner_.Find("AdvertClose")));
    // The tap on the locked button has to be swallowed without closing the advert.
    EXPECT_TRUE(engine::AdvertSdk::IsShowing());
    runner_.RunFrames(1);
    ASSERT_TRUE(CloseInteractable());
    runner_.Tap(runner_.CenterOnCanvas(*runner_.Find("AdvertClose")));
    EXPECT_FALSE(engine::AdvertSdk::IsShowing());
    EXPECT_EQ(Journal().back(), "closed (worker)");
    // Not even the tap that closes the advert may reach the button under it.
    EXPECT_EQ(sceneClicks_, 0);

    // Showing a used advert does not throw or return an error; the refusal arrives as an event on
    // a worker, like the others.
    engine::AdvertSdk::ShowInterstitial(advert);
    runner_.RunFrames(1);
    EXPECT_FALSE(engine::AdvertSdk::IsShowing());
    EXPECT_EQ(Journal().back(), "failed to show: The advert was already shown or has been destroyed. (worker)");
}

TEST_F(AdvertSdkTest, RewardedVideoRewardsOnlyWhenPlayedToItsEnd) {
    struct Case {
        int closeAfterFrames;  // -1: the back key once the reward is in
        bool rewarded;
    };
    // 290 frames stop short of the five seconds and earn nothing, 301 are just past them. The
    // third case waits 301 frames too but closes with the back key.
    for (const Case c : {Case{5 * kFps - 10, false}, Case{5 * kFps + 1, true}, Case{-1, true}}) {
        const auto advert = Loaded(engine::AdFormat::Rewarded);
        ASSERT_TRUE(advert);
        // Atomic because the reward callback sets them on a worker thread while the test reads
        // them here. They are captured by reference, so the frames that may fire the callback must
        // run within this loop body.
        std::atomic<int> rewards{0};
        std::atomic<bool> onWorker{false};
        engine::AdvertSdk::ShowRewarded(advert, [&](const engine::AdReward& reward) {
            onWorker = std::this_thread::get_id() != main_;
            EXPECT_EQ(reward.amount, engine::AdvertSdk::kRewardAmount);
            ++rewards;
        });
        EXPECT_TRUE(CloseInteractable()) << "a video may be closed at any time";
        runner_.RunFrames(c.closeAfterFrames >= 0 ? c.closeAfterFrames : 5 * kFps + 1);
        if (c.closeAfterFrames >= 0) {
            runner_.Tap(runner_.CenterOnCanvas(*runner_.Find("AdvertClose")));
        } else {
            runner_.PressKey(engine::Key::Escape);
        }
        EXPECT_FALSE(engine::AdvertSdk::IsShowing());
        // Ten more seconds would bring out a reward that comes late after an early close, or one
        // given twice.
        runner_.RunFrames(kFps * 10);
        EXPECT_EQ(rewards, c.rewarded ? 1 : 0) << c.closeAfterFrames;
        if (c.rewarded) {
            EXPECT_TRUE(onWorker);
        }
        EXPECT_EQ(Journal().back(), "closed (worker)");
    }
}

TEST_F(AdvertSdkTest, ASecondAdvertWaitsForTheFirstToClose) {
    const auto first = Loaded(engine::AdFormat::Rewarded);
    // Both are loaded before either is shown, and this second load empties the journal again.
    const auto second = Loaded(engine::AdFormat::Interstitial);
    engine::AdvertSdk::ShowRewarded(first, {});
    engine::AdvertSdk::ShowInterstitial(second);
    runner_.RunFrames(1);
    EXPECT_EQ(Journal().back(), "failed to show: Another advert is on the screen. (worker)");
    // A refusal because of another advert must not use this one up, in contrast to showing it
    // twice.
    EXPECT_TRUE(second->CanShow()) << "refused, not used up";
}

// Both placeholders, to look at (not compared with anything).
TEST_F(AdvertSdkTest, Screenshots) {
    const auto interstitial = Loaded(engine::AdFormat::Interstitial);
    engine::AdvertSdk::ShowInterstitial(interstitial);
    runner_.RunFrames(kFps);
    ASSERT_TRUE(runner_.SaveScreenshot(VEROTILE_TEST_OUTPUT_DIR "/advert_interstitial.png"));
    // One second has passed for the picture; two more unlock the close button. The interstitial
    // has to be gone before the video starts, or the video would be refused.
    runner_.RunFrames(2 * kFps);
    runner_.Tap(runner_.CenterOnCanvas(*runner_.Find("AdvertClose")));
    const auto video = Loaded(engine::AdFormat::Rewarded);
    engine::AdvertSdk::ShowRewarded(video, {});
    runner_.RunFrames(2 * kFps);
    ASSERT_TRUE(runner_.SaveScreenshot(VEROTILE_TEST_OUTPUT_DIR "/advert_rewarded.png"));
    // 120 frames were run before the last picture, so this brings the video to 301, just past the
    // point where the reward is earned.
    runner_.RunFrames(3 * kFps + 1);
    ASSERT_TRUE(runner_.SaveScreenshot(VEROTILE_TEST_OUTPUT_DIR "/advert_rewarded_earned.png"));
}

}  // namespace
