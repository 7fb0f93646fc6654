/*
 * Pointer handlers only record whether the object is pressed and hovered; Update turns those flags
 * and `interactable` into a tint for the target graphic.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = true;
}
void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
}
void Selectable::OnPointerEnter(const PointerEventData&) {
    hovered_ = true;
}
void Selectable::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
}

Color Selectable::StateTint() const {
    // Disabled wins over pressed. A press dragged off the object shows normal, and pressed again
    // if the pointer comes back before the release.
    return !interactable ? colors.disabled : isPressed() ? colors.pressed : colors.normal;
}

void Selectable::Update() {
    Graphic* graphic = targetGraphic.get();
    if (graphic == nullptr) return;
    graphic->SetTint(StateTint());
}

// The tint follows the state on the next frame; until it is there, a frame is needed.
bool Selectable::NeedsNextFrame() const {
    const Graphic* graphic = targetGraphic.get();
    return graphic != nullptr && !(graphic->tint() == StateTint());
}

void Selectable::OnDestroy() {
    // A graphic that is still there goes back to white instead of keeping the last state's colour.
    if (Graphic* graphic = targetGraphic.get()) graphic->SetTint(Color::White());
}

}  // namespace engine
