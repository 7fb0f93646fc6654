/*
 * Turns pointer clicks into events: a button raises onClick, a toggle flips its value and keeps
 * its check graphic's tint in step.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (interactable) onClick.Invoke();
}

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    // Stored before the event, so a handler that sets the same value again returns early instead
    // of recursing.
    isOn_ = on;
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (interactable) SetIsOn(!isOn_);
}

void Toggle::Update() {
    Selectable::Update();
    if (Graphic* check = graphic.get()) check->SetTint(CheckTint());
}

bool Toggle::NeedsNextFrame() const {
    const Graphic* check = graphic.get();
    return Selectable::NeedsNextFrame() || (check != nullptr && !(check->tint() == CheckTint()));
}

}  // namespace engine
