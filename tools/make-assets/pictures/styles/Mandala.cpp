/*
 * MakeRings turns a look's seed into a list of concentric rings, and PaintMandala colours each
 * point from the ring that contains it. The point is converted to local coordinates in one sector
 * of that ring, and FigureDistance gives the signed distance to the motif there. Ground, figure,
 * outlines and gold bands are then layered in that order, and drift, grain and top light tint the
 * result. The rings must stay contiguous and sorted outwards, since the search for a point's ring
 * stops at the first outer edge beyond it.
 */
#include <array>
#include <vector>

#include "tools/make-assets/pictures/Noise.h"
#include "tools/make-assets/pictures/Styles.h"

// Mandalas: rings of petals, dots, scallops and spikes around a centre, reaching into
// the corners. The colours drift around the circle and the light falls from above,
// so blocks in mirrored places still differ.
namespace art {
namespace {

struct MandalaLook {
    std::array<Rgb, 5> palette;
    Rgb line;
    // Each ring's sector count is a multiple of this, so the figures repeat under a turn of
    // 1/symmetry of a circle.
    int symmetry;
    std::uint32_t seed;
};

constexpr std::array<MandalaLook, 3> kLooks{{
    {{Rgb::Hex(0x3B1F5C), Rgb::Hex(0xD94F70), Rgb::Hex(0xF6A33B), Rgb::Hex(0x2EAFA0), Rgb::Hex(0xF4E3C1)},
     Rgb::Hex(0xFFD98A), 12, 7u},
    {{Rgb::Hex(0x0E2A47), Rgb::Hex(0x1F7A8C), Rgb::Hex(0x8FD3C6), Rgb::Hex(0xF2C14E), Rgb::Hex(0xE86A33)},
     Rgb::Hex(0xF9E0A8), 8, 17u},
    {{Rgb::Hex(0x4A1030), Rgb::Hex(0x9E2B5E), Rgb::Hex(0xF08BA8), Rgb::Hex(0xFBD1C5), Rgb::Hex(0x6D9F71)},
     Rgb::Hex(0xFFE9D6), 16, 27u},
}};

enum class Motif { Petals, Dots, Scallops, Spikes, Leaves };

struct Ring {
    float inner;
    float outer;
    int sectors;
    Motif motif;
    std::size_t ground;  // palette indices
    std::size_t figure;
};

// The draws from one Sequence come in a fixed order, so an added or removed draw changes all the
// rings after it.
std::vector<Ring> MakeRings(const MandalaLook& look) {
    Sequence random(look.seed);
    std::vector<Ring> rings;
    float r = 0.055f;
    rings.push_back({0.0f, r, look.symmetry, Motif::Petals, 4, 2});
    std::size_t colour = 1;
    // A corner lies about 0.707 from the centre, so building out to at least 0.76 leaves no point
    // outside the last ring.
    while (r < 0.76f) {
        const float width = random.Range(0.035f, 0.07f) * (1.0f + r * 0.5f);
        const auto motif = static_cast<Motif>(random.Int(0, 5));
        const int multiple = motif == Motif::Dots || motif == Motif::Spikes ? 2 + random.Int(0, 2) : 1 + random.Int(0, 2);
        // Figure and ground are two apart modulo five, so they never share a palette entry: colour
        // 4 gives ground 4 and figure 1.
        rings.push_back({r, r + width, look.symmetry * multiple, motif, colour % 5, (colour + 2) % 5});
        colour += 1 + static_cast<std::size_t>(random.Int(0, 2));
        r += width;
    }
    return rings;
}

// Signed distance of the ring's figure at local coordinates: x across the sector
// (arc length from its middle), y outwards from the inner edge.
float FigureDistance(const Ring& ring, float x, float y, float arc) {
    // Sizes scale with the ring's width and the sector's arc, so a motif fits its ring wherever it
    // lies.
    const float w = ring.outer - ring.inner;
    switch (ring.motif) {
        case Motif::Petals: {
            // Dividing x by the taper narrows the ellipse outwards: at y = w the taper is 0.25, so
            // x counts four times.
            const float taper = 1.0f - 0.75f * Clamp01(y / w);
            return SdEllipse({x / std::max(taper, 0.2f), y - w * 0.5f}, {arc * 0.46f, w * 0.48f});
        }
        case Motif::Dots:
            return SdCircle({x, y - w * 0.5f}, std::min(arc, w) * 0.3f);
        case Motif::Scallops:
            // Taking the absolute value turns the circle into a stroke. Its centre sits on the
            // inner edge, so only the outward half falls within the ring.
            return std::abs(SdCircle({x, y}, std::min(arc * 0.5f, w * 0.85f))) - std::min(arc, w) * 0.09f;
        case Motif::Spikes:
            return SdTriangle({x, y}, {-arc * 0.48f, 0.0f}, {arc * 0.48f, 0.0f}, {0.0f, w * 0.92f});
        case Motif::Leaves:
            return SdEllipse(Rotate({x, y - w * 0.5f}, 0.6f), {arc * 0.22f, w * 0.45f});
    }
    // A positive distance lies outside the figure, so nothing but ground would show.
    return 1.0f;
}

}  // namespace

void PaintMandala(Canvas& canvas, int variant) {
    const MandalaLook& look = kLooks[static_cast<std::size_t>(variant) % kLooks.size()];
    const std::vector<Ring> rings = MakeRings(look);
    const float px = canvas.pixel();
    canvas.Shade([&](V2 p, Rgb& c) {
        const V2 d = p - V2{0.5f, 0.5f};
        const float r = Length(d);
        const float theta = std::atan2(d.y, d.x);
        std::size_t k = 0;
        while (k + 1 < rings.size() && r >= rings[k].outer) ++k;
        const Ring& ring = rings[k];
        const float sectors = static_cast<float>(ring.sectors);
        // Angle measured in sectors. The fraction left after floor, less 0.5, is the position
        // across one sector, from -0.5 to 0.5.
        const float at = (theta + kPi) * sectors / kTau;
        const float across = at - std::floor(at) - 0.5f;
        // Length of one sector at this radius: 12 sectors at r = 0.3 give about 0.157. The floor
        // of 0.02 keeps it from reaching zero at the centre.
        const float arc = kTau * std::max(r, 0.02f) / sectors;
        const float x = across * arc;
        const float y = r - ring.inner;
        const float w = ring.outer - ring.inner;
        const float t = Clamp01(y / w);

        Rgb ground = Mix(look.palette[ring.ground], look.palette[ring.ground] * 0.7f, t);
        Rgb figure = Mix(look.palette[ring.figure] * 1.1f, look.palette[ring.figure] * 0.75f, t);
        // A quiet second pattern in the ground: fine rays between the figures.
        const float rays = std::abs(std::fmod(at * 4.0f, 1.0f) - 0.5f) * arc / 4.0f - px * 0.7f;
        // Clamp01(0.5 - distance / px) is a ramp one px wide centred on the edge; the layers below
        // use it too for smooth borders.
        ground = Mix(ground, ground * 0.78f, Clamp01(0.5f - rays / px) * (0.3f + 0.5f * t));
        const float distance = k == 0 ? FigureDistance(ring, x, r, arc) : FigureDistance(ring, x, y, arc);
        // Each figure gets a fine inner line, like an inked drawing.
        const float inner = std::abs(distance + w * 0.14f) - px * 0.9f;
        figure = Mix(figure, look.line, Clamp01(0.5f - inner / px) * 0.55f);
        Rgb colour = Mix(ground, figure, Clamp01(0.5f - distance / px));
        const float outline = std::abs(distance) - px * 0.8f;
        colour = Mix(colour, look.palette[0] * 0.6f, Clamp01(0.5f - outline / px) * 0.8f);
        // Gold bands between rings.
        const float band = std::min(y, ring.outer - r) - px * 1.4f;
        // The smaller distance to either ring edge makes the band. The central disc has inner
        // radius 0, so it also gets a gold dot in the middle.
        colour = Mix(colour, look.line, Clamp01(0.5f - band / px));

        // The first wave repeats once per turn and the second twice, so their sum breaks the
        // rotational symmetry. Positive drift warms the colour, negative drift cools it.
        const float drift = 0.12f * std::cos(theta) + 0.08f * std::sin(2.0f * theta + 1.0f);
        colour = Mix(colour, colour * Rgb{1.0f + drift, 1.0f - drift * 0.3f, 1.0f - drift}, 1.0f);
        const float fabric = Fbm(p.x * 60.0f, p.y * 60.0f, look.seed + 1u, 3);
        colour = colour * (0.94f + 0.08f * fabric) * (1.08f - 0.22f * p.y);
        c = colour;
    });
}

}  // namespace art
