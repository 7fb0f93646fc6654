#include <gtest/gtest.h>

#include "../shell/GameTestSupport.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "screens/GameScenes.h"
#include "screens/LoadingScreen.h"
#include "shell/CanvasController.h"
#include "shell/GameConstValue.h"

namespace {

TEST(CanvasController, MatchesByAspectRatio) {
    const struct {
        int width, height;
        float expected;
    } cases[] = {{1080, 2340, 0.0f}, {1200, 1920, 1.0f}, {1080, 1920, 0.3f}, {900, 1600, 0.3f}, {720, 1600, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(CanvasController::MatchFor(c.width, c.height, 0.3f), c.expected) << c.width << "x" << c.height;
    }
}

class GameScenesTest : public GameObjectFixture {
protected:
    void Start(engine::Vector2 screen) {
        runner_ = std::make_unique<engine::HeadlessRunner>(*world_, screen);
        RegisterGameScenes(*world_);
        world_->LoadSceneNow(GameConstValue::SceneNameLoading);
    }
    // Bundles are waited for where they are polled, so start-up takes a fixed number of frames.
    bool RunUntilScene(const std::string& name) {
        return runner_->RunUntil([&] { return world_->sceneName() == name; }, 240);
    }
    void TearDown() override {
        runner_.reset();
        GameObjectFixture::TearDown();
    }
    std::unique_ptr<engine::HeadlessRunner> runner_;
};

TEST_F(GameScenesTest, LoadingScreenFollowsTheStepsIntoTheTutorial) {
    Start({1080.0f, 2340.0f});
    runner_->RunFrames(1);
    auto* scaler = world_->Find("Canvas")->GetComponent<engine::CanvasScaler>();
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);  // a tall phone matches the width
    EXPECT_EQ(scaler->referenceResolution, GameConstValue::CanvasScalerReferenceResolution);

    engine::GameObject* fill = world_->Find("Canvas/ProgressTrack/ProgressFill");
    ASSERT_NE(fill, nullptr);
    float widest = fill->rect().sizeDelta.x;
    bool grew = false;
    while (world_->sceneName() == GameConstValue::SceneNameLoading && !Game::mIsReady) {
        runner_->RunFrames(1);
        if (engine::GameObject* now = world_->Find("Canvas/ProgressTrack/ProgressFill")) {
            EXPECT_GE(now->rect().sizeDelta.x, widest);  // never goes back
            grew |= now->rect().sizeDelta.x > widest;
            widest = now->rect().sizeDelta.x;
        }
    }
    EXPECT_TRUE(grew);
    ASSERT_TRUE(RunUntilScene("beginner"));
    // The same frame on every machine, however loaded; a change here is a change of start-up.
    EXPECT_EQ(world_->time().frameCount(), 20);
}

TEST_F(GameScenesTest, HomeAfterTheTutorialAndBackKeyQuits) {
    Verotile_UserData::SetBeginnerPassed(true);
    Start({1200.0f, 1920.0f});
    ASSERT_TRUE(RunUntilScene(GameConstValue::SceneNameHome));
    runner_->RunFrames(1);
    EXPECT_EQ(world_->Find("Canvas")->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, 1.0f);
    runner_->PressKey(engine::Key::Escape);
    runner_->RunFrames(2);
    EXPECT_TRUE(platform_->quitRequested);
}

}  // namespace
