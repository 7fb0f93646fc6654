/*
 * Runs the real scenes on a headless platform and presses Escape to see who receives it. An open
 * panel takes the key and closes, the topmost first, and with no panel left the key reaches the
 * screen itself. Practice then returns to home, while home and the tutorial show a message and
 * quit on a second press that comes soon enough. Each case loads its scene through Open, which
 * waits until the board can be used.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameSceneFixture.h"
#include "engine/platform/Platform.h"
#include "play/GameLogicBase.h"
#include "screens/home/HomeController.h"
#include "screens/home/PreferencesController.h"
#include "screens/home/StatisticsController.h"
#include "screens/main/MainController.h"
#include "screens/practice/PracticeController.h"
#include "screens/widgets/KeysPanel.h"
#include "shell/Verotile_UserData.h"

namespace {

// The game loaded as after the tutorial, on the real content.
class BackKeyTest : public GameSceneFixture {
protected:
    // Marking the tutorial as passed before the start makes the game open on home, which the wait
    // below relies on.
    void SetUp() override {
        GameSceneFixture::SetUp();
        Verotile_UserData::SetBeginnerPassed(true);
        ASSERT_TRUE(StartGame([&] { return InScene(GameConstValue::SceneNameHome); }, 240));
    }

    // Opens the scene and waits until its board, if it has one, is built.
    void Open(const std::string& scene) {
        world_->LoadScene(scene);
        runner_->RunFrames(2);
        ASSERT_TRUE(runner_->RunUntil(
            [&] {
                // Scenes without a board count as loaded by name alone. With a board, the ready
                // status is awaited too, since the board is built over several frames.
                GameLogicBase* board = Board();
                return InScene(scene) && (board == nullptr || board->mGameStatus == GameStatus::Enum_Ready);
            },
            600))
            << scene;
        runner_->RunFrames(12);  // the home cards fill one a frame
    }
    // Gives the first board found in the loaded scene, or null where there is none, as on home.
    GameLogicBase* Board() const {
        const auto boards = world_->FindComponents<GameLogicBase>();
        return boards.empty() ? nullptr : boards.front();
    }
    // Fetches a component that must exist in the current scene. The expectation reports a missing
    // one but does not stop the function, so call it just for the scene that owns T.
    template <typename T>
    T& The() const {
        const auto found = world_->FindComponents<T>();
        EXPECT_FALSE(found.empty());
        return *found.front();
    }
    // The cast to a reference throws when the current platform is not the headless one, so these
    // tests depend on running with it.
    static engine::HeadlessPlatform& Platform() {
        return dynamic_cast<engine::HeadlessPlatform&>(engine::Platform::Current());
    }
    static bool QuitAsked() { return Platform().quitRequested; }
};

// Every dialog and panel of every screen takes the back key first and closes, and the screen
// stays; only the next press is the screen's own back.
TEST_F(BackKeyTest, AnOpenPanelTakesTheBackKeyBeforeItsScreen) {
    // Finishes the level without playing it, then shows the win panel over the board.
    const auto win = [](GameLogicBase& board) {
        board.OnLevelFinished();
        board.ShowWinUI(true);
    };
    const struct {
        const char* scene;
        const char* panel;
        std::function<void()> open;
    } cases[] = {
        {"home", "ChoosePanel", [this] { The<HomeController>().OnMoreLevelsButtonClicked(4); }},
        {"home", "PreferencesPanel", [this] { The<PreferencesController>().Open(); }},
        {"home", "ClearDataPanel",
         [this] {
             // The clear-data panel is reached through the preferences panel and lies over it. One
             // press has to close the upper one; the case does not look at the lower.
             The<PreferencesController>().Open();
             The<PreferencesController>().OnClearDataButtonClicked();
         }},
        {"home", "StatisticsPanel", [this] { The<StatisticsController>().Open(); }},
        {"home", "KeysScreen", [this] { KeysPanel::Open(*world_); }},
        {"main", "ResetPanel", [this] { The<MainController>().OnResetLevelButtonClicked(); }},
        {"main", "WinPanel", [&] { win(*Board()); }},
        {"main", "KeysScreen", [this] { KeysPanel::Open(*world_); }},
        {"practice", "ChoosePanel", [this] { The<PracticeController>().ShowChoosePanel(true); }},
        {"practice", "RemovePanel",
         [this] {
             The<PracticeController>().ShowChoosePanel(true);
             The<PracticeController>().ShowRemovePanel(true);
         }},
        {"practice", "CodePanel", [this] { The<PracticeController>().OnEnterCodeButtonClicked(); }},
        {"practice", "WinPanel", [&] { win(*Board()); }},
        {"beginner", "WinPanel", [&] { win(*Board()); }},
    };
    for (const auto& c : cases) {
        const std::string where = std::string(c.scene) + ": " + c.panel;
        Open(c.scene);
        c.open();
        runner_->RunFrames(2);
        ASSERT_NE(world_->Find(c.panel), nullptr) << where << " did not open";

        runner_->PressKey(engine::Key::Escape);
        runner_->RunFrames(2);
        EXPECT_EQ(world_->Find(c.panel), nullptr) << where << " is still open";
        EXPECT_EQ(world_->sceneName(), c.scene) << where;
        // Staying in the scene is not enough on home, where the screen's own back key can ask to
        // quit.
        EXPECT_FALSE(QuitAsked()) << where;
        // A failed ASSERT inside Open leaves only that helper, so the loop has to stop here
        // itself.
        if (HasFatalFailure()) return;
    }
}

// Panels over panels close one press at a time, the topmost first.
TEST_F(BackKeyTest, StackedPanelsCloseTopmostFirst) {
    Open("practice");
    auto& practice = The<PracticeController>();
    practice.ShowChoosePanel(true);
    practice.ShowRemovePanel(true);
    KeysPanel::Open(*world_);
    runner_->RunFrames(2);
    // The panels were opened in the opposite order, so each press must remove the latest one that
    // is still open and leave practice loaded.
    for (const char* closing : {"KeysScreen", "RemovePanel", "ChoosePanel"}) {
        ASSERT_NE(world_->Find(closing), nullptr) << closing;
        runner_->PressKey(engine::Key::Escape);
        runner_->RunFrames(1);
        EXPECT_EQ(world_->Find(closing), nullptr) << closing << " is still open";
        EXPECT_TRUE(InScene("practice")) << "after " << closing;
    }
    runner_->PressKey(engine::Key::Escape);
    runner_->RunFrames(2);
    EXPECT_TRUE(InScene("home")) << "with nothing open the back key is the screen's";
}

// On home and in the tutorial a first back only says how to quit; a second one quits when it
// comes within two seconds, else it asks again.
TEST_F(BackKeyTest, HomeAndTheTutorialQuitOnlyOnASecondBackWithinTwoSeconds) {
    // Two seconds are 120 frames, so 115 falls inside the limit and 122 just outside it.
    const struct {
        const char* scene;
        int framesBetween;  // from one release of the key to the next
        bool quits;
    } cases[] = {
        {"home", 60, true}, {"home", 115, true}, {"home", 122, false}, {"beginner", 60, true}, {"beginner", 300, false},
    };
    for (const auto& c : cases) {
        const std::string where = std::string(c.scene) + " after " + std::to_string(c.framesBetween) + " frames";
        Open(c.scene);
        // The platform object outlives the scene, so a quit request or message from the previous
        // case would spoil this one.
        Platform().quitRequested = false;
        Platform().toasts.clear();
        runner_->PressKey(engine::Key::Escape);
        EXPECT_FALSE(QuitAsked()) << where;
        ASSERT_EQ(Platform().toasts.size(), 1u) << where;
        EXPECT_EQ(Platform().toasts.back().text, "Press back again to quit") << where;

        // The gap is counted from release to release, and the two frames taken off are left for
        // the second press itself.
        runner_->RunFrames(c.framesBetween - 2);
        runner_->PressKey(engine::Key::Escape);
        EXPECT_EQ(QuitAsked(), c.quits) << where;
        // A press in time quits without a new message. A late one counts as a first press again
        // and adds a second message.
        EXPECT_EQ(Platform().toasts.size(), c.quits ? 1u : 2u) << where;
        // Quitting is just a recorded request here, so the scene stays loaded in both outcomes.
        EXPECT_TRUE(InScene(c.scene)) << where;
    }
}

}  // namespace
