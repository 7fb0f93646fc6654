#pragma once

#include <cmath>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty).
struct Affine {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Affine Translate(Vector2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    static Affine Scale(Vector2 s) { return {s.x, 0.0f, 0.0f, s.y, 0.0f, 0.0f}; }
    static Affine Rotate(float degrees) {
        const float radians = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0.0f, 0.0f};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyLinear(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }

    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    // The inverse map; a degenerate map (zero scale) has none and gives the identity.
    bool Invert(Affine& out) const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f) return false;
        const float inv = 1.0f / det;
        out = {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
        return true;
    }

    // The axis-aligned box around the mapped rectangle.
    Rect Bounds(const Rect& r) const {
        const Vector2 corners[4] = {Apply({r.x, r.y}), Apply({r.xMax(), r.y}), Apply({r.x, r.yMax()}),
                                    Apply({r.xMax(), r.yMax()})};
        float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
        for (const Vector2& p : corners) {
            minX = std::fmin(minX, p.x);
            maxX = std::fmax(maxX, p.x);
            minY = std::fmin(minY, p.y);
            maxY = std::fmax(maxY, p.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
};

// The overlap of two rectangles; empty (zero size) when they do not meet.
inline Rect Intersect(const Rect& p, const Rect& q) {
    const float x0 = std::fmax(p.x, q.x), y0 = std::fmax(p.y, q.y);
    const float x1 = std::fmin(p.xMax(), q.xMax()), y1 = std::fmin(p.yMax(), q.yMax());
    return {x0, y0, std::fmax(0.0f, x1 - x0), std::fmax(0.0f, y1 - y0)};
}

}  // namespace engine
