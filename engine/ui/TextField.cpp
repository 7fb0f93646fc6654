/*
 * Edits the label's own string. Typing, Backspace and outside callers all go through SetText,
 * which filters the whole new text, stores it, moves the caret and then raises onValueChanged.
 * Focus drives the rest: gaining it tints the frame and starts the blink task, losing it stops the
 * task, hides the caret and raises onEndEdit.
 */
#include "engine/ui/TextField.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// What the field takes of a typed text: whole characters, no control characters, digits
// only when asked, up to the limit.
std::string Accepted(std::string_view typed, bool digitsOnly, std::size_t room) {
    std::string kept;
    std::size_t at = 0;
    while (at < typed.size() && room > 0) {
        std::size_t end = at + 1;
        while (end < typed.size() && IsContinuationByte(typed[end])) ++end;
        const std::string_view character = typed.substr(at, end - at);
        at = end;
        const unsigned char first = static_cast<unsigned char>(character.front());
        // Only ASCII control characters are caught; the lead byte of a longer character is 0x80 or
        // more and passes.
        if (first < 0x20 || first == 0x7F) continue;
        if (digitsOnly && !(first >= '0' && first <= '9')) continue;
        kept += character;
        --room;
    }
    return kept;
}

}  // namespace

const std::string& TextField::text() const {
    // Static, because the caller gets a reference that must outlive this call.
    static const std::string kEmpty;
    const Text* label = textComponent.get();
    return label != nullptr ? label->text : kEmpty;
}

void TextField::SetText(std::string_view wanted) {
    Text* label = textComponent.get();
    if (label == nullptr) return;
    // Without a limit the byte count serves as room: a text never has more characters than bytes.
    const std::size_t room = characterLimit > 0 ? static_cast<std::size_t>(characterLimit) : wanted.size();
    std::string kept = Accepted(wanted, digitsOnly, room);
    // Input that was refused entirely, such as a letter in a digits-only field, ends here without
    // an event.
    if (kept == label->text) return;
    label->text = std::move(kept);
    Refresh();
    if (focused_) RestartBlink();  // the caret stays in view while typing
    onValueChanged.Invoke(label->text);
}

bool TextField::caretShown() const {
    const Graphic* mark = caret.get();
    return mark != nullptr && mark->enabled();
}

// Before the first frame: the builder has set the parts by then.
void TextField::Start() {
    ShowCaret(focused_);
    if (Graphic* outline = frame.get()) outline->SetTint(focused_ ? focusedFrameTint : frameTint);
    Refresh();
}

void TextField::OnFocus() {
    focused_ = true;
    if (Graphic* outline = frame.get()) outline->SetTint(focusedFrameTint);
    RestartBlink();
}

void TextField::OnBlur() {
    focused_ = false;
    // The task must stop before the caret is hidden, or its next step would show the caret again.
    StopTask(blink_);
    ShowCaret(false);
    if (Graphic* outline = frame.get()) outline->SetTint(frameTint);
    onEndEdit.Invoke(text());
}

void TextField::OnTextInput(std::string_view typed) { SetText(text() + std::string(typed)); }

void TextField::OnKeyDown(Key key) {
    if (key == Key::Backspace) {
        std::string shorter = text();
        if (shorter.empty()) return;
        // Steps back to the character's first byte. In "aé", bytes 61 C3 A9, `end` goes from 2 to
        // 1 and the erase leaves "a".
        std::size_t end = shorter.size() - 1;
        while (end > 0 && IsContinuationByte(shorter[end])) --end;
        shorter.erase(end);
        SetText(shorter);
    } else if (key == Key::Return) {
        // Return only gives up the focus, and only while this object holds it; onEndEdit comes
        // from OnBlur.
        if (UiSystem* ui = UiSystem::Current(); ui != nullptr && ui->events().FocusedObject() == gameObject())
            ui->events().SetFocus(nullptr);
    }
}

Task TextField::Blink() {
    // Never returns by itself; StopTask ends it.
    for (;;) {
        ShowCaret(true);
        co_await WaitSeconds(caretBlinkSeconds);
        ShowCaret(false);
        co_await WaitSeconds(caretBlinkSeconds);
    }
}

void TextField::RestartBlink() {
    // Stopping the old task first keeps two of them from switching the caret at once. The new one
    // begins with the caret visible.
    StopTask(blink_);
    blink_ = StartTask(Blink());
}

void TextField::ShowCaret(bool shown) {
    if (Graphic* mark = caret.get()) mark->SetEnabled(shown);
}

void TextField::Refresh() {
    const Text* label = textComponent.get();
    if (Graphic* hint = placeholder.get()) hint->SetEnabled(label == nullptr || label->text.empty());
    Graphic* mark = caret.get();
    if (label == nullptr || mark == nullptr) return;
    // Just after the last character, for a left, centred or right alignment of the text.
    const float width = label->PreferredSize().x;
    // TextAnchor lists left, centre and right in each row of three, so the remainder is the
    // column.
    const int column = static_cast<int>(label->alignment) % 3;
    RectTransform& rect = mark->gameObject()->rect();
    // The anchor sits at 0, 0.5 or 1 of the parent's width and the offset leads from there to the
    // text's end: a centred text 120 wide puts the caret 60 right of the middle.
    rect.anchorMin.x = rect.anchorMax.x = 0.5f * static_cast<float>(column);
    rect.anchoredPosition.x = column == 0 ? width : column == 1 ? width * 0.5f : 0.0f;
}

}  // namespace engine
