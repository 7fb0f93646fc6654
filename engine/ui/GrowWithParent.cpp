/*
 * Recomputes scale, position and size from the stored base values, never from the previous result,
 * so repeated runs do not accumulate.
 */
#include "engine/ui/GrowWithParent.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"

namespace engine {

float GrowWithParent::ScaleFor(Vector2 parentSize) const {
    if (laidOutFor.x <= 0.0f || laidOutFor.y <= 0.0f) return 1.0f;
    // A 1620 × 3840 parent against 1080 × 1920 gives min(1.5, 2) = 1.5.
    const float fits = std::min(parentSize.x / laidOutFor.x, parentSize.y / laidOutFor.y);
    return std::clamp(fits, 1.0f, std::max(1.0f, maxScale));
}

void GrowWithParent::Arrange() {
    GameObject& self = *gameObject();
    if (self.parent() == nullptr) return;
    const Rect parent = LocalRectOf(*self.parent());
    const float scale = ScaleFor({parent.width, parent.height});
    RectTransform& rect = self.rect();
    rect.localScale = {scale, scale};
    rect.anchoredPosition = position * scale;
    rect.sizeDelta = size;
    if (fillWidth) {
        rect.sizeDelta.x = std::max(size.x, size.x + (parent.width / scale - laidOutFor.x));
        if (widest > 0.0f) rect.sizeDelta.x = std::min(rect.sizeDelta.x, std::max(size.x, widest));
    }
    // Continuing that case, 3840 / 1.5 - 1920 adds 640 units; a smaller parent gives a negative
    // difference, and max keeps the base height.
    if (fillHeight) rect.sizeDelta.y = std::max(size.y, size.y + (parent.height / scale - laidOutFor.y));
}

}  // namespace engine
