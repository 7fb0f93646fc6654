#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class GameObject;

// A list that the finger drags: the content moves inside the viewport, glides on after
// a release and springs back when pulled past an end. Positions are the content's
// anchored positions, which grow upward: a content anchored at the viewport's top has
// y 0 at the top of the list and y > 0 when moved up to show what lies below.
class ScrollView : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<GameObject> content;
    Ref<GameObject> viewport;  // the object itself when unset
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity left after one second
    float scrollSensitivity = 60.0f;  // canvas units per wheel step

    Vector2 velocity() const { return velocity_; }

    void OnInitializePotentialDrag(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

protected:
    void Update() override;
    // While dragged, gliding or springing back.
    bool NeedsNextFrame() const override;

private:
    GameObject* Viewport() const;
    // How far the content must move for its bounds to cover the viewport, were it moved by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    Vector2 PointerInViewport(const PointerEventData& data) const;
    void SetContentPosition(Vector2 position);

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 velocity_;
    Vector2 previousPosition_;
};

// A spring toward `target` that takes about `smoothTime` seconds; updates `speed`.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime);

}  // namespace engine
