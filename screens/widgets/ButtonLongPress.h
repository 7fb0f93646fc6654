#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerEvents.h"

// Tells a long press from a normal click on a UI element. Every press ends in exactly
// one of onLongPressCanceled (after onLongPress fired) or onNormalClicked, also when the
// pointer left the element before it was released.
class ButtonLongPress : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerExitHandler {
public:
    ButtonLongPress();

    float holdTime = 0.5f;  // seconds
    bool Hold = false;
    engine::Event<> onLongPress;
    engine::Event<> onLongPressCanceled;
    engine::Event<> onNormalClicked;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;

private:
    void OnLongPress();
};
