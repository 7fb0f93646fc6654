/*
 * Lays out the puzzle code row and the code entry panel and ties their buttons to the controller
 * that is passed in. Both builders only create objects: what the controller needs later it gets as
 * stored references, the row's code text for WritePuzzleCodeText, and the panel and its text field
 * for opening, clearing and reading the entry. The row is worked out from its two fixed ends
 * inwards, so the pill with the code takes whatever width the buttons leave. Taps go straight to
 * the controller's handlers, which hold the logic.
 */
#include "screens/practice/PracticeCodeViews.h"

#include "screens/PlayBoard.h"
#include "screens/Style.h"
#include "screens/UiBuilder.h"
#include "screens/practice/PracticeController.h"
#include "services/AudioController.h"
#include "shell/LanguageManager.h"

namespace {

using namespace play_board;
using Ctrl = PracticeController;

constexpr float kRowHeight = 120.0f;
constexpr float kGap = 24.0f;
constexpr float kEnterSide = 120.0f;
constexpr float kInset = 36.0f;
// The row lines up with the tool row under it: from the left edge of the undo button to
// the right edge of the preview. The self-test button takes its left end where it is
// shown.
constexpr float kRowLeft = -480.0f;
// Both ends are measured from the canvas centre, so the row is 960 wide in either layout.
constexpr float kRowRight = 480.0f;
constexpr float kTestButtonWidth = 240.0f;
constexpr float kShuffleWidth = 300.0f;
constexpr float kPanelHeight = 800.0f;
const engine::Vector2 kCentre{0.5f, 0.5f};

std::string Say(const char* key) {
    return LanguageManager::GetStringByKey(key);
}

}  // namespace

void BuildPuzzleCodeRow(UiBuilder& ui, engine::GameObject* canvas, Ctrl& c, float y, bool besideTestButton) {
    // With the self-test button the pill starts at -480 + 240 + 24 = -216, otherwise at -480.
    const float left = besideTestButton ? kRowLeft + kTestButtonWidth + kGap : kRowLeft;
    // Beside the self-test the shuffle keeps to its icon, leaving the code its room.
    const float shuffleWidth = besideTestButton ? kEnterSide : kShuffleWidth;
    // The pill gets what is left after the two buttons and the two gaps between the three parts.
    // Beside the self-test that is 480 - 120 - 120 - 48 + 216 = 408, without it 480 - 120 - 300 -
    // 48 + 480 = 492. A change to one of the widths above is taken out of the code's room.
    const float width = kRowRight - kEnterSide - shuffleWidth - 2.0f * kGap - left;
    const float enterX = kRowRight - kEnterSide * 0.5f;
    const float shuffleX = kRowRight - kEnterSide - kGap - shuffleWidth * 0.5f;
    const float codeX = left + width * 0.5f;
    // The self-test button already exists and is only moved into the row here. If it is missing
    // its room stays empty, since the widths above depend on the flag alone.
    if (engine::GameObject* test = c.mTestButton.get(); test != nullptr && besideTestButton) {
        test->rect().anchoredPosition = {kRowLeft + kTestButtonWidth * 0.5f, y};
        test->rect().sizeDelta = {kTestButtonWidth, 96.0f};
    }

    // The code on a pill that copies it when tapped.
    engine::GameObject* pill = Anchored(ui, "PuzzleCodeButton", canvas, kCentre, {codeX, y}, {width, kRowHeight});
    engine::Image* face = ui.Fill(pill, style::kSurface, ui.button);
    auto* copy = pill->AddComponent<engine::Button>();
    copy->targetGraphic = face;
    pill->AddComponent<AudioController>();
    // The 72 taken off is the 56 wide copy icon and 16 of space before it. A pill of 408 leaves
    // 264 for the text, one of 492 leaves 348.
    const float textWidth = width - 2.0f * kInset - 72.0f;
    // Positions inside the pill count from its centre. For a width of 408 this gives -204 + 36 +
    // 132 = -36, which puts the left edge of the text at -168, one inset in from the pill's edge.
    const float textX = -width * 0.5f + kInset + textWidth * 0.5f;
    Line(ui, "Caption", pill, textX, 26.0f, textWidth, 40.0f, style::kSmallPrintSize - 4, style::kLabel,
         engine::FontWeight::Regular, engine::TextAnchor::MiddleLeft)
        ->text = Say("code_title");
    engine::Text* code = Line(ui, "Code", pill, textX, -18.0f, textWidth, 60.0f, style::kLabelSize + 4, style::kTitle,
                              engine::FontWeight::Medium, engine::TextAnchor::MiddleLeft);
    // The code has to stay on one line, as the text box is only 60 high.
    code->wrap = false;
    // The text starts without a code. WritePuzzleCodeText fills it through this reference each
    // time a board is set up or shuffled.
    c.mPuzzleCodeText = code->gameObject();
    Icon(ui, "CopyIcon", pill, width * 0.5f - kInset - 28.0f, 0.0f, 56.0f, "copy")->color = style::kLabel;
    Wire(copy, engine::Ref<Ctrl>(&c), &Ctrl::OnCopyCodeButtonClicked);

    engine::Button* shuffle =
        besideTestButton
            ? IconRoundButton(ui, "NewShuffleButton", canvas, kCentre, {shuffleX, y}, "button_round", "shuffle")
            : WideButton(ui, "NewShuffleButton", canvas, shuffleX, y, shuffleWidth, "button", "",
                         Say("new_shuffle"), style::kTitle);
    // The size is set after either kind of button is made, so that both take the width that the
    // pill's sum counted on.
    shuffle->gameObject()->rect().sizeDelta = {shuffleWidth, kRowHeight};
    Wire(shuffle, engine::Ref<Ctrl>(&c), &Ctrl::OnNewShuffleButtonClicked);

    engine::Button* enter = IconRoundButton(ui, "EnterCodeButton", canvas, kCentre, {enterX, y}, "button_round", "type_code");
    enter->gameObject()->rect().sizeDelta = {kEnterSide, kEnterSide};
    Wire(enter, engine::Ref<Ctrl>(&c), &Ctrl::OnEnterCodeButtonClicked);
}

void BuildPuzzleCodePanel(UiBuilder& ui, engine::GameObject* canvas, Ctrl& c) {
    constexpr float width = kPanelWidth;
    constexpr float height = kPanelHeight;
    const engine::Ref<Ctrl> self(&c);
    // One action serves both the dimmed panel and the cancel button. ShowCodePanel(false) also
    // drops a code that is still waiting for picture hashes, so each way out that uses it cancels
    // the wait too.
    const std::function<void()> cancel = Bind(self, &Ctrl::ShowCodePanel, false);
    engine::GameObject* panel = DimmedPanel(ui, canvas, "CodePanel", width, height, cancel);
    // The parent is kept, not the panel itself, so that ShowCodePanel switches the dimmed surround
    // together with the card.
    c.mCodePanel = panel->parent();
    const float top = height * 0.5f;
    Icon(ui, "Icon", panel, 0.0f, top - 110.0f, 112.0f, "type_code")->color = style::kAmber;
    Line(ui, "Title", panel, 0.0f, top - 230.0f, width - 96.0f, 88.0f, style::kCardTitleSize, style::kTitle,
         engine::FontWeight::Medium)
        ->text = Say("code_enter_title");
    engine::Text* hint = Line(ui, "Hint", panel, 0.0f, top - 330.0f, width - 144.0f, 100.0f, style::kSmallPrintSize,
                              style::kLabel);
    hint->text = Say("code_enter_hint");
    hint->wrap = true;

    constexpr float fieldTop = 410.0f;
    engine::TextField* field = ui.MakeTextField("CodeField", panel, style::kMargin + 24.0f, fieldTop,
                                                width - 2.0f * (style::kMargin + 24.0f), kRowHeight,
                                                Say("code_placeholder"));
    field->characterLimit = 24;
    c.mCodeField = field;

    Wire(CancelAndActionButtons(ui, panel, width, height, cancel, "PlayButton", "button_primary", "play", Say("play"), style::kDarkText),
         self, &Ctrl::OnPlayCodeButtonClicked);
}
