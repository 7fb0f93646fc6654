#pragma once

#include <string_view>

#include "engine/ui/Input.h"

namespace engine {

// A component that takes the keyboard while focused (a text field). A press on it gives
// it the focus; a press anywhere else takes the focus away. Typed text and key presses,
// repeats included, go to the focused one only.
struct IFocusHandler {
    virtual ~IFocusHandler() = default;
    virtual void OnFocus() = 0;
    virtual void OnBlur() = 0;
    virtual void OnTextInput(std::string_view text) = 0;
    virtual void OnKeyDown(Key key) = 0;
};

}  // namespace engine
