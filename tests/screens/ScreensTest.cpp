#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "../shell/GameTestSupport.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/io/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "screens/GameScenes.h"
#include "screens/LoadingScreen.h"
#include "shell/CanvasController.h"
#include "shell/GameConstValue.h"

namespace {

// Tall screens match the width (2340 / 1080 is about 2.17, giving 0), wide ones the height (1920 /
// 1200 is 1.6, giving 1). In between, at 16:9 or about 1.78, the caller's own value of 0.3 comes
// back.
TEST(CanvasController, MatchesByAspectRatio) {
    const struct {
        int width, height;
        float expected;
    } cases[] = {{1080, 2340, 0.0f}, {1200, 1920, 1.0f}, {1080, 1920, 0.3f}, {900, 1600, 0.3f}, {720, 1600, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(CanvasController::MatchFor(c.width, c.height, 0.3f), c.expected) << c.width << "x" << c.height;
    }
}

// The canvas in units on screens of each shape: the phone's width on narrow ones, and on
// upright ones wider than a phone more height too, a sixth more from a tablet's 3:4.
TEST(CanvasController, UprightScreensWiderThanAPhoneGetATallerCanvas) {
    const struct {
        int width, height;
        engine::Vector2 canvas;
    } cases[] = {
        {1080, 1920, {1080, 1920}},    {1080, 2340, {1080, 2340}}, {720, 1280, {1080, 1920}},
        {1536, 2048, {1680, 2240}},    {1200, 1920, {1200.0f * 2026.667f / 1920.0f, 2026.667f}},
        {1024, 1024, {1920, 1920}},    {2048, 1536, {2560, 1920}}, {915, 412, {915.0f * 1920.0f / 412.0f, 1920}},
    };
    for (const auto& c : cases) {
        const engine::Vector2 screen{static_cast<float>(c.width), static_cast<float>(c.height)};
        const float scale = engine::ScaleWithScreenSize(screen, CanvasController::ReferenceFor(c.width, c.height),
                                                        CanvasController::MatchFor(c.width, c.height, 0.0f));
        EXPECT_NEAR(screen.x / scale, c.canvas.x, 0.5f) << c.width << "x" << c.height;
        EXPECT_NEAR(screen.y / scale, c.canvas.y, 0.5f) << c.width << "x" << c.height;
    }
}

class GameScenesTest : public GameObjectFixture {
protected:
    // The scenes are registered before the first is loaded, because loading finds them by name.
    void Start(engine::Vector2 screen) {
        runner_ = std::make_unique<engine::HeadlessRunner>(*world_, screen);
        RegisterGameScenes(*world_);
        world_->LoadSceneNow(GameConstValue::SceneNameLoading);
    }
    // Bundles are waited for where they are polled, so start-up takes a fixed number of frames.
    bool RunUntilScene(const std::string& name) {
        return runner_->RunUntil([&] { return world_->sceneName() == name; }, 240);
    }
    // The runner holds a reference to the world, so it must go before the base class takes the
    // world down.
    void TearDown() override {
        runner_.reset();
        GameObjectFixture::TearDown();
    }
    std::unique_ptr<engine::HeadlessRunner> runner_;
};

TEST_F(GameScenesTest, LoadingScreenFollowsTheStepsIntoTheTutorial) {
    Start({1080.0f, 2340.0f});
    runner_->RunFrames(1);
    // A window holds the screen back for a moment: a quick start-up never flashes it.
    EXPECT_TRUE(world_->sceneComposing());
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
    ASSERT_GE(world_->time().time(), LoadingScreen::kQuietSeconds);
    EXPECT_FALSE(world_->sceneComposing()) << "a longer start-up shows the screen";
    ASSERT_TRUE(RunUntilScene("beginner"));
    // The same frame on every machine, however loaded; a change here is a change of start-up.
    EXPECT_EQ(world_->time().frameCount(), 20);
}

// The loading screen and home name the game alike in each language.
TEST_F(GameScenesTest, OneTitleOnLoadingAndHomePerLanguage) {
    bool first = true;
    for (const auto& [language, title] : {std::pair{"English", "Verotile"}, {"ChineseSimplified", "滑块拼图"},
                                          {"ChineseTraditional", "滑塊拼圖"}}) {
        if (!first) {  // a new process for each language
            TearDown();
            SetUp();
        }
        first = false;
        Verotile_UserData::SetBeginnerPassed(true);
        (void)Verotile_UserData::SetMusicStatus(false, true);
        platform_->language = language;
        Start({1080.0f, 1920.0f});
        std::string loading;
        ASSERT_TRUE(runner_->RunUntil([&] {
            if (engine::GameObject* t = world_->Find("Canvas/Title"); t != nullptr && world_->sceneName() == GameConstValue::SceneNameLoading) {
                const std::string& text = t->GetComponent<engine::Text>()->text;
                EXPECT_TRUE(text.empty() || text == title) << language << ": " << text;
                if (!text.empty()) loading = text;
            }
            return world_->sceneName() == GameConstValue::SceneNameHome;
        }, 240)) << language;
        EXPECT_EQ(loading, title) << language;
        if (std::string(language) != "English") {
            EXPECT_EQ(world_->Find("GameTitleCn/Name")->GetComponent<engine::Text>()->text, title) << language;
        }
    }
}

TEST_F(GameScenesTest, HomeAfterTheTutorialAndBackKeyQuits) {
    Verotile_UserData::SetBeginnerPassed(true);
    (void)Verotile_UserData::SetMusicStatus(false, true);  // a music loop waiting for its device needs frames
    Start({1200.0f, 1920.0f});
    ASSERT_TRUE(RunUntilScene(GameConstValue::SceneNameHome));
    runner_->RunFrames(1);
    EXPECT_EQ(world_->Find("Canvas")->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, 1.0f);
    // Once its buttons are wired, home at rest leaves a window free to sleep.
    EXPECT_TRUE(runner_->RunUntil([&] { return world_->NextFrameNeed().idle(); }, 10));
    runner_->PressKey(engine::Key::Escape);
    runner_->RunFrames(2);
    EXPECT_FALSE(platform_->quitRequested) << "a first back only asks to press again";
    runner_->PressKey(engine::Key::Escape);
    EXPECT_TRUE(platform_->quitRequested);
}

// Start-up on a copy of the content with one bundle damaged: the loading screen says
// why in plain words, offers a way out, and never moves on.
class FailedStartTest : public GameScenesTest {
protected:
    void StartWithDamaged(const std::string& bundle) {
        namespace fs = std::filesystem;
        const fs::path real = engine::AssetsFolder::Path();
        assets_ = folder_ / "assets";
        fs::create_directories(assets_ / "streaming");
        for (const char* part : {"resources", "fonts"}) fs::create_directory_symlink(real / part, assets_ / part);
        for (const auto& entry : fs::directory_iterator(real / "streaming"))
            fs::create_symlink(entry.path(), assets_ / "streaming" / entry.path().filename());
        fs::remove(assets_ / "streaming" / bundle);
        std::ofstream(assets_ / "streaming" / bundle) << "not a bundle";
        engine::AssetsFolder::SetOverride(assets_);
        Start({1080.0f, 1920.0f});
        ASSERT_TRUE(runner_->RunUntil([] { return Game::mStartupFailure.has_value(); }, 240));
        runner_->RunFrames(2);
    }
    void TearDown() override {
        engine::AssetsFolder::ClearOverride();
        GameScenesTest::TearDown();
    }
    void ExpectShown(const std::string& reason, const std::string& quit) {
        EXPECT_EQ(world_->sceneName(), GameConstValue::SceneNameLoading);
        EXPECT_FALSE(Game::mIsReady);
        ASSERT_NE(world_->Find("StartupFailure"), nullptr);
        EXPECT_EQ(world_->Find("ProgressTrack"), nullptr);
        const std::string shown = world_->Find("FailureReason")->GetComponent<engine::Text>()->text;
        EXPECT_NE(shown.find(reason), std::string::npos) << shown;
        EXPECT_EQ(world_->Find("QuitButton")->GetComponentInChildren<engine::Text>()->text, quit);
        // Said once to the platform too: a page shows it in a font of its own.
        const auto said = std::count_if(platform_->calls.begin(), platform_->calls.end(), [&](const std::string& call) {
            return call.starts_with("ShowStartupFailure ") && call.find(reason) != std::string::npos;
        });
        EXPECT_EQ(said, 1);
    }
    std::filesystem::path assets_;
};

// The device asks for Chinese, but the texts are what is damaged, so the message and the button
// fall back to English built into the game.
TEST_F(FailedStartTest, DamagedLanguageBundleSaysSoInEnglishAndTheButtonQuits) {
    platform_->language = "ChineseSimplified";
    StartWithDamaged("language");
    ExpectShown("The game's texts are missing or damaged", "Quit");
    runner_->Tap(runner_->CenterOnCanvas(*world_->Find("QuitButton")));
    EXPECT_TRUE(platform_->quitRequested);
}

// Here the texts did load, so the button's label comes from them: "Exit", where the fallback above
// says "Quit".
TEST_F(FailedStartTest, DamagedPicturesSayWhyInThePlayersWordsAndBackQuits) {
    StartWithDamaged("large");
    ExpectShown("The game's pictures are missing or damaged", "Exit");
    runner_->RunFrames(30);
    EXPECT_EQ(world_->sceneName(), GameConstValue::SceneNameLoading);  // and stays
    runner_->PressKey(engine::Key::Escape);
    EXPECT_TRUE(platform_->quitRequested);
}

}  // namespace
