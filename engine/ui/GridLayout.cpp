/*
 * Places the children of an object in a grid, filling each row before the next. Arrange counts the
 * children that take part, may resize the object to fit their rows through PreferredHeight, and
 * then writes each child's anchors, size and position. Both passes skip inactive children and
 * those pending destruction, so the count and the cell index agree.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"

namespace engine {

float GridLayout::PreferredHeight(int childCount) const {
    const int columns = std::max(1, columnCount);
    // Rounds up, so a part-filled last row counts: 7 children in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const int rows = (childCount + columns - 1) / columns;
    const float cells = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.0f;
    return padding.top + cells + padding.bottom;
}

void GridLayout::Arrange() {
    GameObject& self = *gameObject();
    int count = 0;
    for (const auto& child : self.children())
        count += child->activeSelf() && !child->IsPendingDestroy() ? 1 : 0;
    if (fitHeight) {
        RectTransform& own = self.rect();
        const float parentHeight = self.parent() != nullptr ? LocalRectOf(*self.parent()).height : 0.0f;
        // The anchors' span already contributes a share of the parent's height, so sizeDelta holds
        // only the rest: 300 preferred, with a span of 0.5 in a parent of 400, gives 100.
        own.sizeDelta.y = PreferredHeight(count) - (own.anchorMax.y - own.anchorMin.y) * parentHeight;
    }
    const int columns = std::max(1, columnCount);
    const float width = LocalRectOf(self).width;
    const float used = columns * cellSize.x + (columns - 1) * spacing.x;
    const float left =
        centerColumns ? padding.left + (width - padding.left - padding.right - used) * 0.5f : padding.left;
    int index = 0;
    for (const auto& child : self.children()) {
        if (!child->activeSelf() || child->IsPendingDestroy()) continue;
        const int column = index % columns, row = index / columns;
        RectTransform& rect = child->rect();
        rect.anchorMin = rect.anchorMax = {0.0f, 1.0f};
        rect.sizeDelta = cellSize;
        const float x = left + column * (cellSize.x + spacing.x);
        const float y = padding.top + row * (cellSize.y + spacing.y);
        rect.anchoredPosition = {x + cellSize.x * rect.pivot.x, -y - cellSize.y * (1.0f - rect.pivot.y)};
        ++index;
    }
}

}  // namespace engine
