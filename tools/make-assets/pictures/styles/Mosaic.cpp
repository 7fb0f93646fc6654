/*
 * A Design maps a point to a colour, and the two Lay functions turn such a picture into tiles. For
 * each pixel they find the tile it belongs to, sample the design once at that tile's centre, and
 * blend tile and grout by signed distance to the tile's outline. Tilt, tone and position shifts
 * come from hashing the tile's column and row, so all pixels of a tile agree without any stored
 * state. PaintMosaic pairs each design with a layout, tile size, grout colour and seed.
 */
#include <array>
#include <functional>

#include "tools/make-assets/pictures/Noise.h"
#include "tools/make-assets/pictures/Styles.h"

// Mosaics: a picture laid in small glazed tiles set in grout. Each tile takes the
// design's colour at its centre, with its own tilt, tone and bevel.
namespace art {
namespace {

using Design = std::function<Rgb(V2)>;

Rgb SunOverSea(V2 p) {
    const V2 sun{0.68f, 0.3f};
    const float d = Length(p - sun);
    const float angle = std::atan2(p.y - sun.y, p.x - sun.x);
    // The horizon itself ripples by 0.02 around 0.58; everything above it returns within this
    // block.
    if (p.y < 0.58f + 0.02f * std::sin(p.x * 9.0f)) {
        if (d < 0.13f) return Mix(Rgb::Hex(0xFFF0A0), Rgb::Hex(0xF28C28), d / 0.13f);
        if (d < 0.15f) return Rgb::Hex(0xC8502A);
        // Fourteen rays, each filling half of its slot. Adding kTau keeps the argument positive,
        // as atan2 goes down to -pi and fmod keeps the sign. The d term bends the rays into a
        // spiral.
        const bool ray = std::fmod(angle + kTau + d * 2.0f, kTau / 14.0f) < kTau / 28.0f;
        const float t = Clamp01(p.y / 0.58f);
        const Rgb sky = t < 0.5f ? Mix(Rgb::Hex(0x1F3F8C), Rgb::Hex(0x8A6BC0), t / 0.5f)
                                 : Mix(Rgb::Hex(0x8A6BC0), Rgb::Hex(0xF59A78), (t - 0.5f) / 0.5f);
        // Rays hold full strength up to d = 0.3 and then weaken: at d = 0.8 the blend is 0.55 *
        // 0.5 = 0.275.
        return ray ? Mix(sky, Rgb::Hex(0xFFD27A), 0.55f * Clamp01(1.3f - d)) : sky;
    }
    const float wave = std::sin(p.x * 14.0f + std::sin(p.y * 30.0f) * 1.6f + p.y * 40.0f);
    const Rgb deep = Mix(Rgb::Hex(0x1D8A99), Rgb::Hex(0x0B3C5D), Clamp01((p.y - 0.58f) / 0.42f));
    // Crests above 0.55 become foam, troughs below -0.5 are darkened, and the rest keeps the depth
    // colour.
    return wave > 0.55f ? Mix(deep, Rgb::Hex(0xE9F5F2), 0.7f) : (wave < -0.5f ? deep * 0.8f : deep);
}

Rgb TreeAtSunset(V2 p) {
    Rgb c = Mix(Rgb::Hex(0xFFB35C), Rgb::Hex(0x6A2C70), Clamp01(p.y * 1.1f));
    const V2 sun{0.78f, 0.22f};
    if (Length(p - sun) < 0.11f) c = Mix(Rgb::Hex(0xFFF1B0), Rgb::Hex(0xFF9A4C), Length(p - sun) / 0.11f);
    if (std::abs(std::sin(p.y * 40.0f + std::sin(p.x * 6.0f))) > 0.97f && p.y < 0.7f) c = Mix(c, Rgb::Hex(0xFFD6A0), 0.5f);
    const float hills = 0.78f + 0.05f * std::sin(p.x * 7.0f + 1.0f);
    if (p.y > hills) {
        // Meadow with a scatter of flowers.
        const float patch = Fbm(p.x * 5.0f, p.y * 5.0f, 17u, 3);
        c = Mix(Mix(Rgb::Hex(0x4E8C3A), Rgb::Hex(0x8DB04A), Clamp01(patch + 0.5f)), Rgb::Hex(0x1E3F24), Clamp01((p.y - hills) * 3.0f));
        // The hash is constant within squares of 1/200. The top 7 percent of the range makes
        // flowers, split evenly between yellow and pink.
        const float bloom = Hash01(static_cast<int>(p.x * 200.0f), static_cast<int>(p.y * 200.0f), 19u);
        if (bloom > 0.93f) c = bloom > 0.965f ? Rgb::Hex(0xF5D547) : Rgb::Hex(0xE8607A);
    }
    // The tree: a trunk and a crown of overlapping round clusters.
    if (SdBox(p - V2{0.5f, 0.66f}, {0.025f + 0.03f * Clamp01((p.y - 0.6f) * 5.0f), 0.16f}) < 0.0f) return Rgb::Hex(0x4A2B1E);
    // A fresh Sequence with a fixed seed on every call gives each sampled point the same 14
    // clusters.
    Sequence random(5u);
    for (int i = 0; i < 14; ++i) {
        // Braces evaluate left to right, so x is always drawn before y. The first cluster
        // containing the point returns, so lower indices lie in front.
        const V2 centre{random.Range(0.3f, 0.7f), random.Range(0.2f, 0.48f)};
        const float radius = random.Range(0.07f, 0.12f);
        if (Length(p - centre) < radius) {
            const float hue = Hash01(i, 0, 77u);
            const Rgb leaf = hue < 0.33f ? Rgb::Hex(0x2F8F46) : (hue < 0.66f ? Rgb::Hex(0x7DB547) : Rgb::Hex(0xD9A03A));
            // The brightest spot sits up and to the left of the cluster's centre, by 0.3 radius on
            // each axis.
            return leaf * (1.1f - 0.45f * Length(p - centre - V2{-0.3f * radius, -0.3f * radius}) / radius);
        }
    }
    return c;
}

Rgb Balloons(V2 p) {
    const float t = Clamp01(p.y * 1.4f);
    Rgb c = t < 0.5f ? Mix(Rgb::Hex(0x3F7FCF), Rgb::Hex(0xA99BDA), t * 2.0f) : Mix(Rgb::Hex(0xA99BDA), Rgb::Hex(0xFFD2A6), t * 2.0f - 1.0f);
    const float hill = 0.8f + 0.06f * std::sin(p.x * 6.0f + 0.5f);
    const float farHill = 0.7f + 0.05f * std::sin(p.x * 4.0f + 2.0f);
    if (p.y > farHill) c = Mix(Rgb::Hex(0x7FAF6A), Rgb::Hex(0x5E8F58), (p.y - farHill) * 4.0f);
    // The near hill comes second so that it covers the far one where they overlap.
    if (p.y > hill) c = Mix(Rgb::Hex(0x4F8A3C), Rgb::Hex(0x2F5F2A), (p.y - hill) * 4.0f);
    struct Balloon {
        V2 at;
        float radius;
        std::uint32_t a, b;
    };
    constexpr std::array<Balloon, 6> kBalloons{{{{0.27f, 0.27f}, 0.15f, 0xE63946, 0xF6C453},
                                                {{0.7f, 0.19f}, 0.11f, 0x2EC4B6, 0xFFFFFF},
                                                {{0.8f, 0.52f}, 0.12f, 0x8E5BD0, 0xF28F79},
                                                {{0.45f, 0.57f}, 0.085f, 0xF5A623, 0x1D3557},
                                                {{0.12f, 0.64f}, 0.06f, 0xEF5B5B, 0xFFFFFF},
                                                {{0.6f, 0.8f}, 0.05f, 0x2A9D8F, 0xE9C46A}}};
    // The first hit returns, so earlier table entries hide later ones, baskets included.
    for (const Balloon& b : kBalloons) {
        const V2 d = p - b.at;
        // Envelope: a circle drawn out into a point at the bottom, with gores in two colours.
        const float squeeze = 1.0f + 0.6f * Clamp01(d.y / b.radius);
        if (Length({d.x * squeeze, d.y * 0.95f}) < b.radius) {
            // asin turns the sideways position into an angle around the envelope, so stripes get
            // thinner towards the rim. The clamp keeps rounding from leaving asin's domain.
            const float gore = std::asin(std::clamp(d.x * squeeze / b.radius, -1.0f, 1.0f));
            // The offset of 10 keeps the value between about 6.5 and 13.5, so the parity test
            // works on positive numbers.
            const bool first = static_cast<int>(std::floor(gore * 2.2f + 10.0f)) % 2 == 0;
            const float shade = 1.05f - 0.35f * Clamp01((d.x + d.y) / (b.radius * 1.4f) + 0.3f);
            return (first ? Rgb::Hex(b.a) : Rgb::Hex(b.b)) * shade;
        }
        if (SdBox(d - V2{0.0f, b.radius * 1.45f}, {b.radius * 0.16f, b.radius * 0.13f}) < 0.0f) return Rgb::Hex(0x7A4A2A);
    }
    return c;
}

// Square tiles in rows that are offset like brickwork.
void LayTesserae(Canvas& canvas, const Design& design, int across, Rgb grout, std::uint32_t seed) {
    const float n = static_cast<float>(across);
    const float px = canvas.pixel();
    canvas.Shade([&](V2 p, Rgb& c) {
        const int row = static_cast<int>(std::floor(p.y * n));
        const float shift = (row % 2 == 0) ? 0.0f : 0.5f;
        // Odd rows slide left by half a tile: with n = 40, x = 0 in row 1 falls in column 0, whose
        // centre is also x = 0, so the picture edge cuts that tile in half.
        const int column = static_cast<int>(std::floor(p.x * n + shift));
        const V2 centre{(static_cast<float>(column) + 0.5f - shift) / n, (static_cast<float>(row) + 0.5f) / n};
        const float tilt = (Hash01(column, row, seed) - 0.5f) * 0.26f;
        const V2 jitter{(Hash01(column, row, seed + 1u) - 0.5f) * 0.06f / n, (Hash01(column, row, seed + 2u) - 0.5f) * 0.06f / n};
        const V2 local = Rotate(p - centre - jitter, tilt);
        // A square of half side 0.41 tilted by at most 0.13 radians reaches about 0.46 of a cell,
        // and the jitter adds 0.03. That stays below 0.5, which is why only the pixel's own cell
        // is tested. Larger tiles or tilts would be cut off at the cell border.
        const float half = 0.41f / n;
        const float d = SdBox(local, {half, half}, 0.12f / n);
        const float tone = 0.86f + 0.28f * Hash01(column, row, seed + 3u);
        // The unshifted centre is sampled, so jitter moves the tile but not its colour.
        Rgb tile = design(centre) * tone;
        // Glaze: lighter towards the upper left, a dark lip at the edge.
        tile = tile * (1.0f + 0.18f * (-local.x - local.y) / (2.0f * half));
        tile = Mix(tile, tile * 0.75f, Smoothstep(-0.12f / n, 0.0f, d));
        const Rgb mortar = grout * (0.85f + 0.2f * Fbm(p.x * 90.0f, p.y * 90.0f, seed + 4u, 3));
        c = Mix(mortar, tile, Clamp01(0.5f - d / px));
    });
}

// r is the distance from the centre to an edge. The absolute values and one reflection fold all
// six sides onto the side at y = r, whose half length is r / sqrt(3); the sign is negative inside.
float SdHexagon(V2 p, float r) {
    const V2 k{-0.866025f, 0.5f};
    p = {std::abs(p.x), std::abs(p.y)};
    const float fold = 2.0f * std::min(Dot(k, p), 0.0f);
    p = p - k * fold;
    p = p - V2{std::clamp(p.x, -0.57735f * r, 0.57735f * r), r};
    return Length(p) * (p.y < 0.0f ? -1.0f : 1.0f);
}

void LayHexagons(Canvas& canvas, const Design& design, float radius, Rgb grout, std::uint32_t seed) {
    const float px = canvas.pixel();
    const float w = radius * 1.7320508f;  // distance between centres in a row
    canvas.Shade([&](V2 p, Rgb& c) {
        // Nearest centre of the two offset lattices.
        const float h = radius * 1.5f;
        const int row = static_cast<int>(std::floor(p.y / h));
        float best = 1e9f;
        V2 centre;
        int bestRow = 0, bestColumn = 0;
        // A hexagon's points reach into the neighbouring rows, so the pixel's own row is not
        // enough.
        for (int r = row - 1; r <= row + 1; ++r) {
            // Row -1 gives a remainder of -1, not 0, and so is correctly shifted like the other
            // odd rows.
            const float shift = (r % 2 == 0) ? 0.0f : w * 0.5f;
            const int column = static_cast<int>(std::floor((p.x - shift) / w));
            for (int q = column - 1; q <= column + 1; ++q) {
                const V2 at{static_cast<float>(q) * w + shift + w * 0.5f, static_cast<float>(r) * h + h * 0.5f};
                const float d = Length(p - at);
                if (d < best) {
                    best = d;
                    centre = at;
                    bestRow = r;
                    bestColumn = q;
                }
            }
        }
        const V2 local{p.y - centre.y, p.x - centre.x};  // rotated so the points face up
        // Edges at 0.78 radius against 0.866 for touching tiles leave a grout gap of about 0.17
        // radius.
        const float d = SdHexagon(local, radius * 0.78f);
        const float tone = 0.85f + 0.3f * Hash01(bestColumn, bestRow, seed);
        Rgb tile = design(centre) * tone * (1.0f + 0.2f * (-(p.x - centre.x) - (p.y - centre.y)) / radius);
        tile = Mix(tile, tile * 0.7f, Smoothstep(-0.15f * radius, 0.0f, d));
        c = Mix(grout * (0.8f + 0.3f * Hash01(static_cast<int>(p.x * 400.0f), static_cast<int>(p.y * 400.0f), seed)), tile,
                Clamp01(0.5f - d / px));
    });
}

}  // namespace

void PaintMosaic(Canvas& canvas, int variant) {
    switch (variant % 3) {
        case 0:
            LayTesserae(canvas, SunOverSea, 40, Rgb::Hex(0xD9CFBF), 501u);
            break;
        case 1:
            LayHexagons(canvas, Balloons, 0.0115f, Rgb::Hex(0x25242C), 502u);
            break;
        // Reached by remainder 2 and also by negative remainders.
        default:
            LayTesserae(canvas, TreeAtSunset, 46, Rgb::Hex(0x3A3036), 503u);
            break;
    }
}

}  // namespace art
