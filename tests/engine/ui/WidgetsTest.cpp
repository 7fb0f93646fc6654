/*
 * Presses a button and a toggle at one fixed point and checks their events, their tints and
 * whether the world still needs a frame. The pointer helpers queue one event and run one frame, so
 * the widget has reacted by the time they return. Each test makes a white box first and then adds
 * the widget component, which tints the image already on that object.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Color;

struct WidgetFixture : ::testing::Test {
    uitest::UiFixture ui;

    // The box covers (100, 100) to (400, 220), so its centre is (250, 160), where the presses and
    // taps land. The screen has the canvas's reference size, so one pair of numbers serves both.
    engine::GameObject* Widget(const std::string& name) {
        engine::GameObject* object = ui.Box(name, nullptr, 100, 100, 300, 120);
        ui.Solid(object, Color::White());
        return object;
    }
    void Down() {
        ui.runner.ui().Queue(engine::PointerInput{engine::PointerInput::Phase::Down, 0, {250, 160}, true});
        ui.runner.RunFrames(1);
    }
    void Up() {
        ui.runner.ui().Queue(engine::PointerInput{engine::PointerInput::Phase::Up, 0, {250, 160}, true});
        ui.runner.RunFrames(1);
    }
};

TEST_F(WidgetFixture, ButtonClicksWhileInteractableAndTintsItsGraphic) {
    engine::GameObject* object = Widget("Button");
    auto* button = object->AddComponent<engine::Button>();
    auto* image = object->GetComponent<engine::Image>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Down();
    EXPECT_EQ(image->tint(), button->colors.pressed);
    EXPECT_EQ(image->color, Color::White()) << "the game's own colour is left alone";
    Up();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint(), button->colors.normal);

    EXPECT_TRUE(ui.world.NextFrameNeed().idle());
    // A plain assignment must wake an idle world by itself, as no input or frame has run since the
    // check above.
    button->interactable = false;
    EXPECT_TRUE(ui.world.NextFrameNeed().next) << "the disabled tint is still to be shown";
    ui.runner.Tap({250, 160});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint(), button->colors.disabled);
    EXPECT_TRUE(ui.world.NextFrameNeed().idle());
}

TEST_F(WidgetFixture, ToggleFlipsOnClickTellsChangesAndShowsItsCheckOnlyWhenOn) {
    engine::GameObject* object = Widget("Toggle");
    engine::GameObject* checkObject = ui.Box("Check", object, 10, 10, 50, 50);
    auto* check = ui.Solid(checkObject, Color::White());
    check->raycastTarget = false;
    auto* toggle = object->AddComponent<engine::Toggle>();
    toggle->graphic = check;
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    toggle->SetIsOn(true);  // already on: no change, no event
    EXPECT_TRUE(changes.empty());
    // The toggle starts on, so the first tap turns it off and the second on again, which gives the
    // recorded order false, true.
    ui.runner.Tap({250, 160});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(check->tint().a, 0.0f);
    ui.runner.Tap({250, 160});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(check->tint().a, 1.0f);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    toggle->interactable = false;
    ui.runner.Tap({250, 160});
    EXPECT_TRUE(toggle->isOn());
    // Changes the value without telling listeners, so the list keeps its two entries from the
    // taps.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes.size(), 2u);
}

}  // namespace
