#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/FocusEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

// A one-line text input. A press on it gives it the focus and a press elsewhere takes
// the focus away (the event system does both); typed text is added at the end, Backspace
// takes the last character away and Return ends the editing. While focused, a caret after
// the last character blinks; the blinking is a timed task, so a still window wakes for it
// only while a field is focused. The placeholder shows while the text is empty. The text
// is the label's own, so whoever reads the label reads what was typed.
class TextField : public Component, public IFocusHandler {
public:
    Ref<Text> textComponent;  // shows the text, drawn at its fontSize (no best fit)
    Ref<Graphic> placeholder;
    Ref<Graphic> caret;  // a child of the text's object, placed after the last character
    Ref<Graphic> frame;  // tinted by focus
    Color frameTint = Color::White();
    Color focusedFrameTint = Color::White();
    bool digitsOnly = false;  // only 0 to 9 are taken
    int characterLimit = 0;   // characters at most; 0: no limit
    double caretBlinkSeconds = 0.5;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;  // the focus went away

    const std::string& text() const;
    // Keeps what the field would take of it; onValueChanged when the text changes.
    void SetText(std::string_view text);
    bool isFocused() const { return focused_; }
    bool caretShown() const;

    void OnFocus() override;
    void OnBlur() override;
    void OnTextInput(std::string_view typed) override;
    void OnKeyDown(Key key) override;

protected:
    void Start() override;

private:
    Task Blink();
    void RestartBlink();
    void ShowCaret(bool shown);
    void Refresh();

    bool focused_ = false;
    TaskHandle blink_;
};

}  // namespace engine
