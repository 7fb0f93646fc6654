/*
 * Keeps a float rectangle as one corner and a size, and works out the far edges, the centre and
 * the hit test from them on each call.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// An axis-aligned rectangle: position of its lower-left corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float xValue, float yValue, float w, float h) : x(xValue), y(yValue), width(w), height(h) {}

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }
    // Near edges count as inside and far edges do not: with x = 0 and width = 10, 0 is in and 10
    // is out.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x < xMax() && point.y >= y && point.y < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
