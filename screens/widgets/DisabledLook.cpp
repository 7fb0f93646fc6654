/*
 * Polls the button on each update and recolours its other graphics to match.
 */
#include "screens/widgets/DisabledLook.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

void DisabledLook::Update() {
    const auto* button = gameObject()->GetComponent<engine::Button>();
    if (button == nullptr) return;
    const engine::Graphic* face = button->targetGraphic.get();
    // White goes back on once the button is interactable, which undoes earlier dimming.
    const engine::Color tint = button->interactable ? engine::Color::White() : button->colors.disabled;
    for (engine::Graphic* graphic : gameObject()->GetComponentsInChildren<engine::Graphic>()) {
        if (graphic != face) graphic->SetTint(tint);
    }
}
