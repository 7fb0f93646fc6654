#pragma once

#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class GameObject;

// Routes pointer input to the components of the objects under it. A press goes to the
// first down handler from the hit object upwards (or the first click handler), drags to
// the first drag handler; once a drag starts, a press holder that does not drag gets its
// release at once and no click. A click needs the release over the same handler and no
// drag. Enter and exit follow the objects under the pointer; a lifted finger exits all.
class EventSystem {
public:
    using Raycaster = std::function<GameObject*(Vector2 screenPoint)>;

    explicit EventSystem(Raycaster raycaster) : raycaster_(std::move(raycaster)) {}

    // Travel in pixels before a press becomes a drag.
    float dragThreshold = 10.0f;

    void HandlePointer(const PointerInput& input, InputState& state);
    void HandleWheel(const WheelInput& input);

    // The object that holds the press of a pointer, if any.
    GameObject* PressedObject(int pointerId) const;

    // The object whose focus handler takes typed text, if any; a press moves the focus.
    GameObject* FocusedObject() const { return focused_.get(); }
    // Blurs the old one and focuses the new one (null: none).
    void SetFocus(GameObject* object);
    void HandleText(std::string_view text);
    void HandleKeyDown(Key key);

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
        bool touch = false;
        bool eligibleForClick = false;
        Ref<GameObject> press;
        Ref<GameObject> drag;
        std::vector<Ref<GameObject>> hovered;
    };

    void Press(Pointer& pointer, GameObject* hit);
    void Move(Pointer& pointer);
    void Release(Pointer& pointer, GameObject* hit);
    void UpdateHover(Pointer& pointer, GameObject* hit);

    Raycaster raycaster_;
    std::map<int, Pointer> pointers_;
    std::set<int> ignored_;  // fingers that came while multi-touch was off and another was down
    Ref<GameObject> focused_;
};

}  // namespace engine
