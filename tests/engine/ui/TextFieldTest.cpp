/*
 * Drives a text field the way a user does, with taps, typed text and key presses sent through the
 * fixture's runner, and checks what the field, its label, its placeholder, its caret and its frame
 * show afterwards. Focus is the state that links the tests: a tap on the field gives it, and a tap
 * elsewhere, Return or SetFocus(nullptr) takes it away. Typing only reaches the field in between.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Color;
using engine::Key;

// A field at (100, 100) 600 × 120 with its text, placeholder, caret and frame, and a
// button beside it to tap away.
struct TextFieldTest : ::testing::Test {
    uitest::UiFixture ui;
    engine::TextField* field = nullptr;
    engine::Text* placeholder = nullptr;
    int clicks = 0;

    // Builds the objects, connects them to the field, then runs one frame, so a test body starts
    // with a wired field that has no focus. GoogleTest makes a new fixture for each test, so
    // clicks and the text start afresh.
    void SetUp() override {
        engine::GameObject* object = ui.Box("Field", nullptr, 100, 100, 600, 120);
        engine::Image* frame = ui.Solid(object, Color::White());
        engine::GameObject* textObject = ui.Box("Text", object, 0, 0, 600, 120);
        auto* text = textObject->AddComponent<engine::Text>();
        text->wrap = false;
        engine::GameObject* caretObject = ui.Box("Caret", textObject, 0, 30, 4, 60);
        auto* caret = ui.Solid(caretObject, Color::White());
        // The caret lies over the field, so it is kept out of hit testing to leave taps to what is
        // behind it.
        caret->raycastTarget = false;
        placeholder = ui.Box("Placeholder", object, 0, 0, 600, 120)->AddComponent<engine::Text>();
        placeholder->text = "Size";

        field = object->AddComponent<engine::TextField>();
        field->textComponent = text;
        field->placeholder = placeholder;
        field->caret = caret;
        field->frame = frame;
        field->frameTint = Color::Hex(0x3A4E6B);
        field->focusedFrameTint = Color::Hex(0x2EC4B6);

        engine::GameObject* away = ui.Box("Button", nullptr, 100, 400, 300, 120);
        ui.Solid(away, Color::White());
        away->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks; });
        ui.runner.RunFrames(1);
    }

    // Both taps aim at the middle of a box: 100 + 600 / 2 = 400 and 100 + 120 / 2 = 160 here, 250
    // and 460 for the button. Moving a box in SetUp means changing these points too.
    void TapField() { ui.runner.Tap({400, 160}); }
    void TapButton() { ui.runner.Tap({250, 460}); }
    engine::Graphic* Frame() { return field->frame.get(); }
};

// The early "12" has to be dropped rather than saved up, or it would appear in front of "abc 拼"
// later. The change event comes once per Type call with the whole text, hence two entries for four
// typed characters and a space.
TEST_F(TextFieldTest, TapFocusesAndTypingAddsAtTheEnd) {
    ui.runner.Type("12");
    EXPECT_EQ(field->text(), "") << "nothing is focused yet";
    EXPECT_FALSE(ui.runner.ui().WantsTextInput());

    TapField();
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(ui.runner.ui().WantsTextInput());
    EXPECT_EQ(Frame()->tint(), field->focusedFrameTint);
    std::vector<std::string> changes;
    field->onValueChanged.AddListener([&](const std::string& text) { changes.push_back(text); });
    ui.runner.Type("ab");
    ui.runner.Type("c 拼");
    EXPECT_EQ(field->text(), "abc 拼");
    EXPECT_EQ(field->textComponent->text, "abc 拼") << "the label shows what was typed";
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abc 拼"}));
    EXPECT_FALSE(placeholder->enabled());
}

// 拼 takes three bytes in UTF-8, so removing single bytes would leave a broken sequence behind. The
// fourth press finds the text already empty and must change nothing.
TEST_F(TextFieldTest, BackspaceTakesWholeCharactersAndStopsWhenEmpty) {
    TapField();
    ui.runner.Type("a拼é");
    const std::vector<std::string> expected{"a拼", "a", "", ""};
    for (const std::string& left : expected) {
        ui.runner.PressKey(Key::Backspace);
        EXPECT_EQ(field->text(), left);
    }
    EXPECT_TRUE(placeholder->enabled()) << "the placeholder is back once the text is empty";
    // A held key repeats: every repeat takes one more character.
    ui.runner.Type("123");
    // Both events are queued before the one frame runs, so a press and its repeat are handled
    // together: "123" becomes "12", then "1".
    ui.runner.ui().Queue(engine::KeyInput{Key::Backspace, true});
    ui.runner.ui().Queue(engine::KeyInput{Key::Backspace, true, true});
    ui.runner.RunFrames(1);
    EXPECT_EQ(field->text(), "1");
}

// The rows build on each other, so their order matters. "a1-" leaves "1". From "٣2" only the ASCII
// 2 is taken. "345" has room for one more digit under the limit of 3 and gives "123", after which
// "9" is refused.
TEST_F(TextFieldTest, DigitsOnlyAndTheLimitKeepWhatFits) {
    field->digitsOnly = true;
    field->characterLimit = 3;
    TapField();
    const struct {
        const char* typed;
        const char* text;
    } cases[] = {{"a1-", "1"}, {"٣2", "12"}, {"\n\t", "12"}, {"345", "123"}, {"9", "123"}};
    for (const auto& c : cases) {
        ui.runner.Type(c.typed);
        EXPECT_EQ(field->text(), c.text) << c.typed;
    }
    // SetText goes through the same digit filter, and replaces the old text instead of adding to
    // it.
    field->SetText("../x7");
    EXPECT_EQ(field->text(), "7");
}

// Records each end of editing with the text it delivers. The tap on the button and the Return key
// give one "5" each, while the later tap on empty canvas gives none because the focus has already
// gone.
TEST_F(TextFieldTest, TappingElsewhereOrReturnEndsTheEditing) {
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });
    TapField();
    ui.runner.Type("5");
    TapButton();
    EXPECT_EQ(clicks, 1) << "the tap that takes the focus away still clicks";
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(ui.runner.ui().WantsTextInput());
    EXPECT_EQ(Frame()->tint(), field->frameTint);
    ui.runner.Type("6");
    EXPECT_EQ(field->text(), "5") << "a field without the focus takes no text";

    TapField();
    ui.runner.PressKey(Key::Return);
    EXPECT_FALSE(field->isFocused());
    ui.runner.Tap({900, 1500});  // empty canvas
    EXPECT_EQ(ended, (std::vector<std::string>{"5", "5"})) << "no second blur without a focus";

    TapField();
    TapField();  // a second tap keeps the focus
    EXPECT_TRUE(field->isFocused());
    ui.runner.ui().events().SetFocus(nullptr);
    EXPECT_FALSE(field->isFocused());
}

// Follows the blink by counting frames, which the virtual clock makes repeatable.
TEST_F(TextFieldTest, CaretBlinksOnlyWhileFocusedAndFollowsTheText) {
    EXPECT_FALSE(field->caretShown());
    EXPECT_EQ(field->RunningTaskCount(), 0u);
    TapField();
    EXPECT_TRUE(field->caretShown());
    // Half a second on, half a second off, on the 60 Hz virtual clock.
    int changes = 0, shownFrames = 0;
    bool was = true;
    // A half second is 30 frames, so 130 frames hold four changes, near frames 30, 60, 90 and 120.
    // Shown frames are then about 30 + 30 + 10, within the tolerance.
    for (int frame = 0; frame < 130; ++frame) {
        ui.runner.RunFrames(1);
        changes += field->caretShown() != was ? 1 : 0;
        shownFrames += field->caretShown() ? 1 : 0;
        was = field->caretShown();
    }
    EXPECT_EQ(changes, 4);
    EXPECT_NEAR(shownFrames, 65, 5);

    engine::GameObject* caret = field->caret->gameObject();
    const float emptyX = caret->rect().anchoredPosition.x;
    // Waits for the dark half first, since a caret that was already visible would prove nothing
    // about typing. The limit of 40 frames is longer than one half of 30.
    ASSERT_TRUE(ui.runner.RunUntil([&] { return !field->caretShown(); }, 40));
    ui.runner.Type("4");
    EXPECT_TRUE(field->caretShown()) << "typing shows the caret at once";
    // The caret moves right by exactly the width of the typed text, measured from where it stood
    // while the field was empty.
    EXPECT_NEAR(caret->rect().anchoredPosition.x - emptyX, field->textComponent->PreferredSize().x, 0.01f);
    EXPECT_GT(caret->rect().anchoredPosition.x, emptyX);

    TapButton();
    EXPECT_FALSE(field->caretShown());
    EXPECT_EQ(field->RunningTaskCount(), 0u) << "nothing wakes a still window for an unfocused field";
    // 90 frames are three halves, an odd number, so a blink still running from hidden would have
    // the caret shown at the end.
    ui.runner.RunFrames(90);
    EXPECT_FALSE(field->caretShown());
}

}  // namespace
