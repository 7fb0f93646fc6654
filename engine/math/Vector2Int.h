#pragma once

namespace engine {

// A cell or a line move on an integer grid.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int xValue, int yValue) : x(xValue), y(yValue) {}

    constexpr Vector2Int operator+(Vector2Int other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2Int operator-(Vector2Int other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2Int& operator+=(Vector2Int other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr bool operator==(const Vector2Int&) const = default;
};

}  // namespace engine
