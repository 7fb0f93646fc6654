#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

// One pointer event. Positions and deltas are screen pixels, origin bottom-left, y up.
struct PointerEventData {
    int pointerId = 0;  // -1 the mouse, 0.. fingers
    Vector2 position;
    Vector2 delta;  // since the previous event of this pointer
    Vector2 pressPosition;
    bool dragging = false;
    GameObject* pointerPress = nullptr;  // the object that took the press
    GameObject* hit = nullptr;           // the topmost raycast target under the pointer
    float scrollSteps = 0.0f;            // wheel steps, positive away from the user
};

// Components take pointer events by implementing these. An event goes to the first
// object, from the one hit up through its parents, that has a handler for it, and
// there to every active handler component.
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
// Sent to the drag handler when a press starts, before any drag (a gliding list stops).
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData& data) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

}  // namespace engine
