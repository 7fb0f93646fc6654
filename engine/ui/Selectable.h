#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// What buttons and toggles share: interactable, and a tint of the target graphic for
// the normal, pressed and disabled states. The target graphic defaults to the
// object's own graphic.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    struct ColorBlock {
        Color normal = Color::White();
        Color pressed{0.85f, 0.85f, 0.85f, 1.0f};
        Color disabled{0.55f, 0.55f, 0.55f, 0.5f};
    };

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    bool isPressed() const { return pressed_ && hovered_ && interactable; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

protected:
    void Awake() override;
    void Update() override;
    bool NeedsNextFrame() const override;
    void OnDestroy() override;
    // The tint that Update gives the target graphic now.
    Color StateTint() const;

private:
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine
