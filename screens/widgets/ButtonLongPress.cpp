/*
 * Each press schedules a delayed call by name; the release cancels it and reads Hold to choose
 * between the two closing events.
 */
#include "screens/widgets/ButtonLongPress.h"

namespace {

const std::string kLongPress = "OnLongPress";

}  // namespace

ButtonLongPress::ButtonLongPress() {
    RegisterInvokable(kLongPress, [this] { OnLongPress(); });
}

void ButtonLongPress::OnPointerDown(const engine::PointerEventData&) {
    Invoke(kLongPress, holdTime);
}

void ButtonLongPress::OnLongPress() {
    Hold = true;
    onLongPress.Invoke();
}

// Leaves Hold alone, so a long press that already fired still ends in onLongPressCanceled.
void ButtonLongPress::OnPointerExit(const engine::PointerEventData&) {
    CancelInvoke(kLongPress);
}

void ButtonLongPress::OnPointerUp(const engine::PointerEventData&) {
    CancelInvoke(kLongPress);
    if (Hold) {
        Hold = false;
        onLongPressCanceled.Invoke();
    } else {
        onNormalClicked.Invoke();
    }
}
