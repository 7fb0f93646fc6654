/*
 * Drives small widgets one frame at a time and checks what they do on exact frames. The first
 * three tests build a bare world without a game and call Tick() themselves; the last needs the
 * game fixture and a runner, for key presses and a data folder to save into. World time moves by a
 * fixed step per tick, so frame counts stand for seconds, but the frame rate display is measured
 * against real time and needs a real wait.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../shell/GameFixture.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/widgets/ButtonLongPress.h"
#include "screens/widgets/FPS.h"
#include "screens/widgets/Pulse.h"
#include "screens/widgets/ScreenShot.h"

namespace {

TEST(ButtonLongPress, EveryPressEndsInAClickOrACancelledLongPress) {
    struct Case {
        int releaseFrame;  // frames after the press; 30 frames are 0.5 s
        int exitFrame;     // -1: the pointer stays on the element
        std::vector<std::string> expected;
    };
    // A long press fires at frame 30 if the pointer is still on the element. Leaving at 12
    // prevents it, so the release at 36 is a click; leaving at 33 is too late, and the cancel
    // still waits for the release at 36. One widget goes through all the cases, so state left by
    // one would show in the next.
    const Case cases[] = {
        {24, -1, {"click@24"}},                       // 0.4 s
        {36, -1, {"long@30", "cancelled@36"}},        // 0.6 s
        {36, 12, {"click@36"}},                       // left early: no long press, the release still clicks
        {36, 33, {"long@30", "cancelled@36"}},        // left after it fired
        {6, -1, {"click@6"}},                         // the long press before does not linger
    };
    engine::World world;
    auto* press = world.CreateObject("icon")->AddComponent<ButtonLongPress>();
    std::vector<std::string> events;
    std::int64_t pressedAt = 0;
    const auto record = [&](const char* what) {
        // The label is captured by value because the parameter is gone once record() returns. The
        // rest is by reference, so the same listeners count from the newest pressedAt.
        return [&, what] { events.push_back(std::string(what) + "@" + std::to_string(world.time().frameCount() - pressedAt)); };
    };
    press->onLongPress.AddListener(record("long"));
    press->onLongPressCanceled.AddListener(record("cancelled"));
    press->onNormalClicked.AddListener(record("click"));

    const engine::PointerEventData data;
    for (const Case& c : cases) {
        events.clear();
        pressedAt = world.time().frameCount();
        press->OnPointerDown(data);
        for (int frame = 1; frame <= c.releaseFrame; ++frame) {
            world.Tick();
            if (frame == c.exitFrame) press->OnPointerExit(data);
        }
        press->OnPointerUp(data);
        EXPECT_EQ(events, c.expected) << "released after " << c.releaseFrame << " frames";
        EXPECT_FALSE(press->Hold);
    }
}

// A still screen with a ready button must come to rest, or it ticks at the full frame rate for ever.
TEST(Pulse, BreathesAFewTimesOnceReadyThenRests) {
    engine::World world;
    engine::GameObject* video = world.CreateObject("video");
    auto* button = video->AddComponent<engine::Button>();
    video->AddComponent<Pulse>();
    const int breath = static_cast<int>(Pulse::kPeriodSeconds / engine::Time::kVirtualFrameSeconds);
    // Runs all the frames even after growth is seen, since the callers also use it to let time
    // pass.
    const auto grows = [&](int frames) {
        bool grew = false;
        for (int i = 0; i < frames; ++i) {
            world.Tick();
            grew = grew || video->rect().localScale.x > 1.0f;
        }
        return grew;
    };
    EXPECT_TRUE(grows(breath));
    // With the breath above this is one period more than kBreaths, so the pulse must have ended:
    // scale back at exactly 1 and no further frame asked for.
    grows(Pulse::kBreaths * breath);
    EXPECT_EQ(video->rect().localScale.x, 1.0f);
    EXPECT_FALSE(world.NextFrameNeed().next);
    EXPECT_FALSE(grows(breath));

    // The tick gives the pulse a frame with the button not ready. Once ready again, it must ask
    // for a frame before any tick, or a resting screen would not wake.
    button->interactable = false;
    world.Tick();
    button->interactable = true;
    EXPECT_TRUE(world.NextFrameNeed().next);
    EXPECT_TRUE(grows(breath));
}

TEST(FPS, MeasuresOnlyEveryIntervalButWritesEveryFrame) {
    // The figure is static and would carry over from an earlier use in the process.
    FPS::f_Fps = 0.0f;
    engine::World world;
    engine::GameObject* panel = world.CreateObject("FPS");
    auto* background = panel->AddComponent<engine::Image>();
    auto* label = world.CreateObject("Text", panel)->AddComponent<engine::Text>();
    auto* fps = panel->AddComponent<FPS>();
    world.Tick();
    EXPECT_FALSE(label->enabled());
    EXPECT_EQ(background->color, (engine::Color{1, 1, 1, 0}));

    fps->Show();
    ASSERT_TRUE(label->enabled());
    for (int i = 0; i < 3; ++i) {
        // Overwritten before each tick, so finding the figure again proves that the label is
        // written every frame.
        label->text = "stale";
        world.Tick();
        EXPECT_EQ(label->text, "FPS:0.00");  // well inside the first half second: not measured yet
    }
    // The few ticks so far are far less than half a second of world time; only this real wait
    // makes a measurement due.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    world.Tick();
    EXPECT_GT(FPS::f_Fps, 0.0f);
    EXPECT_EQ(fps->i_Frames, 0);
    char expected[32];
    std::snprintf(expected, sizeof expected, "FPS:%.2f", static_cast<double>(FPS::f_Fps));
    EXPECT_EQ(label->text, expected);

    // Show() is a switch: the second call hides the display and clears the figure, and the label
    // is then left alone.
    fps->Show();
    EXPECT_EQ(FPS::f_Fps, 0.0f);
    EXPECT_FALSE(label->enabled());
    label->text = "off";
    world.Tick();
    EXPECT_EQ(label->text, "off");
}

class ScreenShotTest : public GameFixture {};

TEST_F(ScreenShotTest, TheCKeySavesAPictureNamedByTheGameTime) {
    engine::HeadlessRunner runner(*world_, {108.0f, 192.0f});
    world_->CreateObject("ScreenShot")->AddComponent<ScreenShot>();
    runner.RunFrames(29);
    runner.PressKey(engine::Key::A);
    // The A press takes frames 30 and 31 and must save nothing, so exactly one picture is
    // expected. Its name is 32 / 60 as a single-precision float.
    runner.PressKey(engine::Key::C);  // goes down on frame 32: 32 / 60 s
    std::vector<std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        if (entry.path().extension() == ".png") saved.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(saved, std::vector<std::string>{"0.53333336.png"});
}

}  // namespace
