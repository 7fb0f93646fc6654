#pragma once

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises onClick for a press and release on it without a drag, while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
};

// A switch: a click flips it; onValueChanged tells every change with the new value.
// Its check graphic is shown exactly while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Update() override;
    bool NeedsNextFrame() const override;

private:
    Color CheckTint() const { return isOn_ ? Color::White() : Color::Clear(); }

    bool isOn_ = true;
};

}  // namespace engine
