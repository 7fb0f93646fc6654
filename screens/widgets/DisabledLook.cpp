/*
 * Copies the button's state, as a tint, onto the graphics under it other than its target graphic.
 * Update writes the tint, and NeedsNextFrame makes the same comparison without writing, so frames
 * are asked for only while some graphic still differs. Both must derive the tint and skip the face
 * alike, or the requests for frames would not settle.
 */
#include "screens/widgets/DisabledLook.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace {

engine::Color TintOf(const engine::Button& button) {
    return button.interactable ? engine::Color::White() : button.colors.disabled;
}

}  // namespace

void DisabledLook::Update() {
    const auto* button = gameObject()->GetComponent<engine::Button>();
    // Without a button there is no state to follow, and the graphics keep the tint they have.
    if (button == nullptr) return;
    const engine::Graphic* face = button->targetGraphic.get();
    const engine::Color tint = TintOf(*button);
    for (engine::Graphic* graphic : gameObject()->GetComponentsInChildren<engine::Graphic>()) {
        if (graphic != face) graphic->SetTint(tint);
    }
}

// Only until the look follows a change of the button.
bool DisabledLook::NeedsNextFrame() const {
    const auto* button = gameObject()->GetComponent<engine::Button>();
    if (button == nullptr) return false;
    const engine::Graphic* face = button->targetGraphic.get();
    const engine::Color tint = TintOf(*button);
    for (const engine::Graphic* graphic : gameObject()->GetComponentsInChildren<engine::Graphic>()) {
        if (graphic != face && !(graphic->tint() == tint)) return true;
    }
    return false;
}
