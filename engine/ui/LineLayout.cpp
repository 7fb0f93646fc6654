/*
 * Splits an object's rectangle into equal cells along one axis, one for each child that is active
 * and not pending destruction. Arrange counts those children first, since the cell size depends on
 * it, then places them using the same test.
 */
#include "engine/ui/LineLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"

namespace engine {

void LineLayout::Arrange() {
    GameObject& self = *gameObject();
    int count = 0;
    for (const auto& child : self.children())
        count += child->activeSelf() && !child->IsPendingDestroy() ? 1 : 0;
    // Keeps the divisions by count below from dividing by zero.
    if (count == 0) return;
    const Rect own = LocalRectOf(self);
    const bool across = axis == Axis::Horizontal;
    const Vector2 cell =
        across ? Vector2{own.width / count, own.height} : Vector2{own.width, own.height / count};
    int index = 0;
    for (const auto& child : self.children()) {
        if (!child->activeSelf() || child->IsPendingDestroy()) continue;
        RectTransform& rect = child->rect();
        rect.anchorMin = rect.anchorMax = {0.0f, 1.0f};
        rect.sizeDelta = cell;
        const Vector2 corner = across ? Vector2{index * cell.x, 0.0f} : Vector2{0.0f, -index * cell.y};
        // Steps from the cell's top-left corner to the child's pivot.
        rect.anchoredPosition = {corner.x + cell.x * rect.pivot.x, corner.y - cell.y * (1.0f - rect.pivot.y)};
        ++index;
    }
}

}  // namespace engine
