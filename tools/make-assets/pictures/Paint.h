#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// Small value types the picture painters share: a float RGB colour and a 2D point.
// Coordinates are normalised to the picture: x to the right, y downwards, both 0..1.
namespace art {

constexpr float kPi = 3.14159265358979f;
constexpr float kTau = 2.0f * kPi;

struct Rgb {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;

    constexpr Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
    constexpr Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
    constexpr Rgb operator*(Rgb o) const { return {r * o.r, g * o.g, b * o.b}; }
    constexpr Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
    constexpr Rgb& operator+=(Rgb o) { return *this = *this + o; }

    static constexpr Rgb Hex(std::uint32_t rgb) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f};
    }
};

constexpr Rgb Mix(Rgb a, Rgb b, float t) { return a + (b - a) * t; }
// Screen blend: brightens like light added through a filter, never past white.
constexpr Rgb Screen(Rgb a, Rgb b) {
    return {1.0f - (1.0f - a.r) * (1.0f - b.r), 1.0f - (1.0f - a.g) * (1.0f - b.g), 1.0f - (1.0f - a.b) * (1.0f - b.b)};
}
inline float Luma(Rgb c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Hue in turns (0..1), saturation and value 0..1.
inline Rgb Hsv(float h, float s, float v) {
    h = h - std::floor(h);
    auto channel = [&](float n) {
        const float k = std::fmod(n + h * 6.0f, 6.0f);
        return v - v * s * std::clamp(std::min(k, 4.0f - k), 0.0f, 1.0f);
    };
    return {channel(5.0f), channel(3.0f), channel(1.0f)};
}

// A cosine palette: smooth cyclic colour ramps from four coefficient triples.
struct CosinePalette {
    Rgb a, b, c, d;
    Rgb operator()(float t) const {
        return {a.r + b.r * std::cos(kTau * (c.r * t + d.r)), a.g + b.g * std::cos(kTau * (c.g * t + d.g)),
                a.b + b.b * std::cos(kTau * (c.b * t + d.b))};
    }
};

struct V2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr V2 operator+(V2 o) const { return {x + o.x, y + o.y}; }
    constexpr V2 operator-(V2 o) const { return {x - o.x, y - o.y}; }
    constexpr V2 operator*(float s) const { return {x * s, y * s}; }
};

constexpr float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(V2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
inline V2 Rotate(V2 v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Smoothstep(float e0, float e1, float v) {
    const float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Signed distances (negative inside) of the basic shapes.
inline float SdCircle(V2 p, float r) { return Length(p) - r; }
inline float SdBox(V2 p, V2 half, float radius = 0.0f) {
    const V2 q{std::abs(p.x) - half.x + radius, std::abs(p.y) - half.y + radius};
    const V2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
inline float SdSegment(V2 p, V2 a, V2 b) {
    const V2 pa = p - a;
    const V2 ba = b - a;
    const float h = Clamp01(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-12f));
    return Length(pa - ba * h);
}
// An ellipse approximated by scaling a circle; close enough for anti-aliasing.
inline float SdEllipse(V2 p, V2 r) {
    const float k = Length({p.x / r.x, p.y / r.y});
    return (k - 1.0f) * std::min(r.x, r.y);
}
// Triangle from three corners, any winding.
float SdTriangle(V2 p, V2 a, V2 b, V2 c);

}  // namespace art
