/*
 * Moves a content object inside a viewport by drag, wheel and momentum. CalculateOffset is shared
 * by all three: for a proposed move it returns the correction that brings the content back in
 * bounds. Drag events set the position directly; Update measures the speed from frame to frame
 * during the drag, then uses it to glide or spring back after release. Position writes go through
 * SetContentPosition, which leaves a disabled axis alone.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectLayout.h"

namespace engine {
namespace {

// The pull past an end follows the finger less and less, never more than a viewport.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // For a viewport of 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35; the sign of the
    // pull is kept.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

// Moves a value toward its target like a critically damped spring. The speed is updated in place,
// so the caller must keep it between frames. The decay term approximates exp(-x).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * deltaTime;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // No overshoot past the target.
    if ((target - current > 0.0f) == (result > target)) {
        // Reached when rising past the target, and also when falling to it or below.
        result = target;
        speed = deltaTime > 0.0f ? (result - target) / deltaTime : 0.0f;
    }
    return result;
}

GameObject* ScrollView::Viewport() const {
    GameObject* own = viewport.get();
    return own != nullptr ? own : gameObject();
}

// Returns the move that would bring the content back in bounds after a shift by delta, or zero if
// it already is. The content's box goes through screen space into the viewport's, so scale and
// rotation between the two count.
Vector2 ScrollView::CalculateOffset(Vector2 delta) const {
    GameObject* list = content.get();
    if (list == nullptr || movementType == MovementType::Unrestricted) return {};
    GameObject* view = Viewport();
    const Rect viewRect = LocalRectOf(*view);
    Affine toView;
    if (!LocalToScreen(*view).Invert(toView)) return {};
    Rect bounds = (toView * LocalToScreen(*list)).Bounds(LocalRectOf(*list));
    bounds.x += delta.x;
    bounds.y += delta.y;
    // A list shorter than its viewport keeps to the side its pivot names.
    const Vector2 pivot = list->rect().pivot;
    if (bounds.width < viewRect.width) {
        bounds.x -= (viewRect.width - bounds.width) * pivot.x;
        bounds.width = viewRect.width;
    }
    // Growing the box leaves one resting place: with pivot y 1, a list 40 high in a view of 100
    // extends 60 downwards, so its top must meet the view's top.
    if (bounds.height < viewRect.height) {
        bounds.y -= (viewRect.height - bounds.height) * pivot.y;
        bounds.height = viewRect.height;
    }
    Vector2 offset;
    if (horizontal) {
        // The box is now at least as large as the view, so at most one side per axis can show a
        // gap. The tolerance keeps rounding errors from counting as one.
        if (bounds.x > viewRect.x + 0.001f)
            offset.x = viewRect.x - bounds.x;
        else if (bounds.xMax() < viewRect.xMax() - 0.001f)
            offset.x = viewRect.xMax() - bounds.xMax();
    }
    if (vertical) {
        if (bounds.yMax() < viewRect.yMax() - 0.001f)
            offset.y = viewRect.yMax() - bounds.yMax();
        else if (bounds.y > viewRect.y + 0.001f)
            offset.y = viewRect.y - bounds.y;
    }
    return offset;
}

Vector2 ScrollView::PointerInViewport(const PointerEventData& data) const {
    return ScreenToLocal(*Viewport(), data.position);
}

void ScrollView::SetContentPosition(Vector2 position) {
    GameObject* list = content.get();
    if (list == nullptr) return;
    Vector2& current = list->rect().anchoredPosition;
    if (horizontal) current.x = position.x;
    if (vertical) current.y = position.y;
}

void ScrollView::OnInitializePotentialDrag(const PointerEventData&) {
    velocity_ = {};
}

void ScrollView::OnBeginDrag(const PointerEventData& data) {
    if (content.get() == nullptr) return;
    dragging_ = true;
    // From where the finger went down, so the list follows it without losing the drag threshold.
    pointerStart_ = ScreenToLocal(*Viewport(), data.pressPosition);
    contentStart_ = content->rect().anchoredPosition;
}

void ScrollView::OnDrag(const PointerEventData& data) {
    GameObject* list = content.get();
    if (!dragging_ || list == nullptr) return;
    // Works from the fixed start values and not from the last position, so the rubber band of one
    // event doesn't feed into the next.
    Vector2 position = contentStart_ + (PointerInViewport(data) - pointerStart_);
    const Vector2 offset = CalculateOffset(position - list->rect().anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Rect viewRect = LocalRectOf(*Viewport());
        // The offset has put the list back at the edge; this lets it out again by the damped
        // amount. Pulled 100 past the edge of a 100 viewport, it rests about 35 past.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewRect.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewRect.height);
    }
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(const PointerEventData&) {
    // The velocity stays, for Update to glide on.
    dragging_ = false;
}

void ScrollView::OnScroll(const PointerEventData& data) {
    GameObject* list = content.get();
    if (list == nullptr) return;
    velocity_ = {};
    // A wheel step away from the user shows what lies above: the content moves down.
    Vector2 position = list->rect().anchoredPosition;
    // With both axes enabled, the wheel drives only the vertical one.
    if (vertical)
        position.y -= data.scrollSteps * scrollSensitivity;
    else if (horizontal)
        position.x += data.scrollSteps * scrollSensitivity;
    // The wheel has no rubber band: an Elastic list also stops at its edge.
    position += CalculateOffset(position - list->rect().anchoredPosition);
    SetContentPosition(position);
}

// Asks for a frame while dragging, while speed is left, or while an elastic list is out of bounds,
// even at zero speed, since the spring has yet to pull it back.
bool ScrollView::NeedsNextFrame() const {
    if (content.get() == nullptr) return false;
    if (dragging_ || !(velocity_ == Vector2{})) return true;
    const Vector2 offset = CalculateOffset({});
    return movementType == MovementType::Elastic && !(offset == Vector2{});
}

void ScrollView::Update() {
    GameObject* list = content.get();
    if (list == nullptr) return;
    const float dt = static_cast<float>(world().time().deltaTime());
    const Vector2 position = list->rect().anchoredPosition;
    if (!dragging_ && dt > 0.0f) {
        const Vector2 offset = CalculateOffset({});
        Vector2 next = position;
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = axis == 0 ? velocity_.x : velocity_.y;
            float& value = axis == 0 ? next.x : next.y;
            const float over = axis == 0 ? offset.x : offset.y;
            if (movementType == MovementType::Elastic && over != 0.0f) {
                // Adding the offset gives the nearest position in bounds, which is the spring's
                // target.
                value = SmoothDamp(value, value + over, speed, elasticity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.25, half a second leaves half the speed.
                speed *= std::pow(decelerationRate, dt);
                // The decay alone would only approach zero, and NeedsNextFrame would go on asking
                // for frames.
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                value += speed * dt;
            } else {
                speed = 0.0f;
            }
        }
        // The glide may have crossed an edge in this step, so the new position is corrected before
        // it is written.
        if (movementType == MovementType::Clamped) next += CalculateOffset(next - position);
        if (!(next == position)) SetContentPosition(next);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        const Vector2 measured = (position - previousPosition_) / dt;
        // Blending evens out jerky frames: a dt of 0.02 takes a fifth of the measured speed. The
        // cap stops long frames from extrapolating.
        velocity_ = Vector2::Lerp(velocity_, measured, std::min(1.0f, dt * 10.0f));
    }
    // Recorded whether dragging or not, so a new drag measures its first speed from the last
    // frame's place. It is read back from the list because the position may have changed above.
    previousPosition_ = list->rect().anchoredPosition;
}

}  // namespace engine
