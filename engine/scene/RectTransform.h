#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// The placement of a scene object inside its parent's rectangle, in canvas units.
// Plain data here; the UI layer computes rectangles from it.
struct RectTransform {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 localScale{1.0f, 1.0f};
    float rotationZ = 0.0f;  // degrees, counter-clockwise
};

}  // namespace engine
