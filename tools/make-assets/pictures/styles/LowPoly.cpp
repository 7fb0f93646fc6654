/*
 * For each sample point the painter finds the mesh triangle that holds it, then colours that
 * triangle from a single scene lookup at its centroid. Vertex places the corners and Scene
 * supplies the colour; no mesh is stored, because hashing the lattice indices rebuilds the same
 * triangles for every sample. Coordinates run from 0 to 1 with y growing downwards. The variant
 * picks both the entry in kLooks and the branch in Scene, so those two must stay in the same
 * order.
 */
#include <array>

#include "tools/make-assets/pictures/Noise.h"
#include "tools/make-assets/pictures/Styles.h"

// Low-poly scenes: a jittered triangle mesh, each facet filled with the scene's
// colour at its centre and its own light, like folded paper.
namespace art {
namespace {

struct LowPolyLook {
    // Cells along each side. Each cell splits into two triangles, so 24 gives 24 * 24 * 2 = 1152
    // facets.
    int cells;
    // Full width of the corner shift, in cells: with hashes from 0 to 1, 0.7 moves a corner by at
    // most 0.35 either way.
    float jitter;
    std::uint32_t seed;
};

constexpr std::array<LowPolyLook, 3> kLooks{{{24, 0.7f, 1301u}, {40, 0.7f, 1302u}, {22, 0.7f, 1303u}}};

// The result depends only on indices and seed, so all cells meeting at a corner get the same point
// and no gaps open between them. Both indices run from 0 to n inclusive. A border corner may still
// slide along its own edge.
V2 Vertex(int i, int j, int n, const LowPolyLook& look) {
    const float inv = 1.0f / static_cast<float>(n);
    float x = static_cast<float>(i), y = static_cast<float>(j);
    // The border stays straight so the picture is filled to its edges.
    if (i > 0 && i < n) x += (Hash01(i, j, look.seed) - 0.5f) * look.jitter;
    if (j > 0 && j < n) y += (Hash01(i, j, look.seed + 1u) - 0.5f) * look.jitter;
    return {x * inv, y * inv};
}

Rgb Scene(int variant, V2 p) {
    switch (variant % 3) {
        case 0: {  // a volcano-like peak at dawn over a sea
            // The slope line: 0.35 at the summit, x = 0.55, and 0.71 at x = 0.15, just above the
            // sea at 0.72.
            const float peak = 0.35f + std::abs(p.x - 0.55f) * 0.9f;
            if (p.y < peak && p.y < 0.72f) {
                return Mix(Rgb::Hex(0x3A2F6B), Rgb::Hex(0xF6A46B), Clamp01(p.y / 0.7f)) *
                       (1.0f + 0.25f * std::exp(-Length(p - V2{0.2f, 0.45f}) * 4.0f));
            }
            if (p.y < 0.72f) {
                // Snow fades out downwards: 0.9 at the summit (y = 0.35) and nothing from y = 0.5
                // on.
                const float snow = Clamp01((0.5f - p.y) * 6.0f);
                return Mix(Mix(Rgb::Hex(0x5B3A5E), Rgb::Hex(0x2A2242), (p.y - peak) * 3.0f), Rgb::Hex(0xF2E4F0), snow);
            }
            return Mix(Rgb::Hex(0x4C6FA8), Rgb::Hex(0x16294D), (p.y - 0.72f) / 0.28f) * (0.9f + 0.3f * std::exp(-std::abs(p.x - 0.2f) * 6.0f));
        }
        case 1: {  // desert dunes under a setting sun
            Rgb c = p.y < 0.3f ? Mix(Rgb::Hex(0x2B1B4A), Rgb::Hex(0xE0705A), p.y / 0.3f)
                               : Mix(Rgb::Hex(0xE0705A), Rgb::Hex(0xFFD39A), Clamp01((p.y - 0.3f) / 0.2f));
            if (Length(p - V2{0.68f, 0.34f}) < 0.11f) c = Rgb::Hex(0xFFF1C8);
            // Dunes run from far to near and each one that covers the point overwrites c, so the
            // nearest wins.
            for (int k = 0; k < 5; ++k) {
                const float fk = static_cast<float>(k);
                const float phase = p.x * (3.0f + fk) + fk * 1.7f;
                const float ridge = 0.46f + fk * 0.115f + 0.05f * std::sin(phase);
                if (p.y < ridge) continue;
                // The side of each dune that faces the sun is lit, the other in shadow.
                const bool lit = std::cos(phase) - (p.y - ridge) * 9.0f < 0.0f;
                // The depth term outweighs any slope once the point is more than 1/9 below the
                // crest, so shadow stays close to the ridge.
                const Rgb sand = lit ? Rgb::Hex(0xF0B070) : Rgb::Hex(0x9A4E3A);
                c = Mix(sand, Rgb::Hex(0xE0906A), 0.35f * (1.0f - fk / 4.0f)) * (1.0f - 0.25f * Clamp01((p.y - ridge) * 4.0f));
            }
            return c;
        }
        default: {  // ice floes on a polar sea under a low sun
            if (p.y < 0.4f) {
                // Two tent shapes lift the ice above the 0.4 horizon; where both are zero, berg
                // equals 0.4 and only sky is drawn.
                const float berg = 0.4f - 0.12f * std::max(0.0f, 1.0f - std::abs(p.x - 0.28f) * 6.0f) -
                                   0.07f * std::max(0.0f, 1.0f - std::abs(p.x - 0.8f) * 8.0f);
                if (p.y > berg) return Mix(Rgb::Hex(0xE8F6FF), Rgb::Hex(0x8CC3DC), (p.x - 0.2f) * 1.5f);
                const Rgb sky = Mix(Rgb::Hex(0x7FC3E6), Rgb::Hex(0xFBE3C4), p.y / 0.4f);
                return sky + Rgb::Hex(0xFFD9A0) * (0.6f * std::exp(-Length(p - V2{0.62f, 0.3f}) * 7.0f));
            }
            const float ice = Fbm(p.x * 4.0f, p.y * 7.0f, 1313u, 4);
            return ice > 0.05f ? Mix(Rgb::Hex(0xF4FBFF), Rgb::Hex(0xA9D6EA), Clamp01(p.y - 0.4f + ice))
                               : Mix(Rgb::Hex(0x2C7DA0), Rgb::Hex(0x0D3B66), Clamp01((p.y - 0.4f) * 1.6f));
        }
    }
}

}  // namespace

void PaintLowPoly(Canvas& canvas, int variant) {
    const LowPolyLook& look = kLooks[static_cast<std::size_t>(variant) % kLooks.size()];
    const int n = look.cells;
    canvas.ShadeAdaptive([&](V2 p) {
        // The clamp keeps a point at exactly 1.0 in the last cell, n - 1, instead of one past it.
        const int ci = std::clamp(static_cast<int>(p.x * static_cast<float>(n)), 0, n - 1);
        const int cj = std::clamp(static_cast<int>(p.y * static_cast<float>(n)), 0, n - 1);
        float best = 1e9f;
        V2 centroid;
        std::uint32_t facet = 0;
        // Jitter can push a triangle over its cell border, so the neighbouring cells are searched
        // as well.
        for (int j = std::max(cj - 1, 0); j <= std::min(cj + 1, n - 1); ++j) {
            for (int i = std::max(ci - 1, 0); i <= std::min(ci + 1, n - 1); ++i) {
                const V2 a = Vertex(i, j, n, look), b = Vertex(i + 1, j, n, look);
                const V2 c = Vertex(i + 1, j + 1, n, look), d = Vertex(i, j + 1, n, look);
                // The diagonal is chosen per cell, not per sample, so every sample in a cell sees
                // the same split.
                const bool flip = Hash01(i, j, look.seed + 2u) < 0.5f;
                const std::array<std::array<V2, 3>, 2> triangles =
                    flip ? std::array<std::array<V2, 3>, 2>{{{a, b, c}, {a, c, d}}}
                         : std::array<std::array<V2, 3>, 2>{{{a, b, d}, {b, c, d}}};
                for (std::size_t t = 0; t < 2; ++t) {
                    const auto& tri = triangles[t];
                    const float distance = SdTriangle(p, tri[0], tri[1], tri[2]);
                    if (distance < best) {
                        best = distance;
                        centroid = (tri[0] + tri[1] + tri[2]) * (1.0f / 3.0f);
                        // i * 2 + t gives the two triangles of a cell different keys, and so their
                        // own light.
                        facet = Hash(i * 2 + static_cast<int>(t), j, look.seed + 3u);
                    }
                }
            }
        }
        // The low 16 bits map to a factor from 0.86 to 1.14.
        const float light = 0.86f + 0.28f * static_cast<float>(facet & 0xFFFFu) / 65535.0f;
        return Scene(variant, centroid) * light;
    });
}

}  // namespace art
