#include <array>

#include "tools/make-assets/pictures/Noise.h"
#include "tools/make-assets/pictures/Styles.h"

// Abstract geometry in the Bauhaus manner: a grid of cells, each with its own figure
// (quarter circles, half discs, rings, triangles, stripes) in a small palette on
// printed paper. No two cells repeat, so every block shows a different arrangement.
namespace art {
namespace {

struct GeometricLook {
    std::array<Rgb, 5> palette;
    int cells;
    std::uint32_t seed;
};

constexpr std::array<GeometricLook, 3> kLooks{{
    {{Rgb::Hex(0xF2E8D5), Rgb::Hex(0x1D3557), Rgb::Hex(0xE63946), Rgb::Hex(0xE9C46A), Rgb::Hex(0x2A9D8F)}, 8, 1201u},
    {{Rgb::Hex(0xFBEFE6), Rgb::Hex(0xF28F79), Rgb::Hex(0x7FB8B0), Rgb::Hex(0xF6C453), Rgb::Hex(0x5C5F8F)}, 10, 1202u},
    {{Rgb::Hex(0x1B1B2F), Rgb::Hex(0x2EC4B6), Rgb::Hex(0xFF6B6B), Rgb::Hex(0xFFD166), Rgb::Hex(0x8E7DBE)}, 7, 1203u},
}};

// The figure's signed distance in cell coordinates (0..1 across the cell).
float Figure(int kind, int turn, V2 q) {
    // Turn the cell by quarter turns so figures face every way.
    for (int i = 0; i < turn; ++i) q = {q.y, 1.0f - q.x};
    switch (kind) {
        case 0:
            return SdCircle(q, 1.0f);  // quarter disc from a corner
        case 1:
            return SdCircle(q - V2{0.5f, 0.0f}, 0.5f);  // half disc on an edge
        case 2:
            return std::abs(SdCircle(q - V2{0.5f, 0.5f}, 0.3f)) - 0.1f;  // ring
        case 3:
            return SdTriangle(q, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f});  // half square
        case 4: {
            const float band = std::fmod(q.x + q.y, 0.25f);
            return std::max(std::abs(band - 0.125f) - 0.055f, -0.0f - (1.0f - std::max(q.x, q.y)) * 0.0f);  // stripes
        }
        case 5:
            return SdCircle(q - V2{0.5f, 0.5f}, 0.38f);  // disc
        default:
            return std::max(SdCircle(q - V2{0.5f, 1.0f}, 0.5f), -SdCircle(q - V2{0.5f, 1.0f}, 0.22f));  // arch
    }
}

}  // namespace

void PaintGeometric(Canvas& canvas, int variant) {
    const GeometricLook& look = kLooks[static_cast<std::size_t>(variant) % kLooks.size()];
    const float n = static_cast<float>(look.cells);
    const float px = canvas.pixel() * n;  // one pixel in cell units
    canvas.Shade([&](V2 p, Rgb& c) {
        const int cx = std::min(static_cast<int>(p.x * n), look.cells - 1);
        const int cy = std::min(static_cast<int>(p.y * n), look.cells - 1);
        const V2 q{p.x * n - static_cast<float>(cx), p.y * n - static_cast<float>(cy)};
        const std::uint32_t h = Hash(cx, cy, look.seed);
        const std::size_t ground = h % 5u;
        std::size_t figure = (h >> 4) % 5u;
        if (figure == ground) figure = (figure + 1u + (h >> 12) % 4u) % 5u;
        std::size_t accent = (h >> 20) % 5u;
        if (accent == ground || accent == figure) accent = (ground + figure + 1u) % 5u == ground ? (ground + 2u) % 5u : (ground + figure + 1u) % 5u;
        const int kind = static_cast<int>((h >> 8) % 7u);
        const int turn = static_cast<int>((h >> 16) % 4u);
        Rgb colour = look.palette[ground];
        const float d = Figure(kind, turn, q);
        colour = Mix(colour, look.palette[figure], Clamp01(0.5f - d / px));
        // A small second figure in the accent colour on half of the cells.
        if ((h >> 24) % 2u == 0u) {
            const V2 dot{0.2f + 0.6f * static_cast<float>((h >> 25) % 2u), 0.2f + 0.6f * static_cast<float>((h >> 26) % 2u)};
            colour = Mix(colour, look.palette[accent], Clamp01(0.5f - SdCircle(q - dot, 0.1f) / px));
        }
        // Thin rules between the cells.
        const float rule = std::min({q.x, q.y, 1.0f - q.x, 1.0f - q.y}) - px * 0.9f;
        colour = Mix(colour, look.palette[1] * 0.6f, Clamp01(0.5f - rule / px) * 0.6f);
        // Printed paper: fibres, a little uneven ink, light from the upper left.
        const float paper = Fbm(p.x * 70.0f, p.y * 70.0f, look.seed + 1u, 4);
        const float ink = Fbm(p.x * 9.0f, p.y * 9.0f, look.seed + 2u, 4);
        c = colour * (0.93f + 0.06f * paper + 0.06f * ink) * (1.08f - 0.18f * (p.x + p.y) * 0.5f);
    });
}

}  // namespace art
