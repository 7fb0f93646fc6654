/*
 * Builds a mountain lake scene from one of three looks. PaintLandscape tabulates the crest of each
 * ridge per pixel column with RidgeHeight, then shades every pixel above the waterline by starting
 * from Sky and blending the ridges over it from far to near. PaintWater mirrors the finished upper
 * part, so it has to run after that, and PaintReeds comes last to stand in front of the water.
 * Positions are fractions of the picture with y running down, while ridge heights count upwards
 * from the horizon.
 */
#include <array>
#include <vector>

#include "tools/make-assets/pictures/Noise.h"
#include "tools/make-assets/pictures/Stars.h"
#include "tools/make-assets/pictures/Styles.h"
#include "tools/make-assets/pictures/Water.h"

// Mountains over a lake: a graded sky with sun and clouds, four ridge layers fading
// into the haze, a pine shore and the whole scene mirrored in rippled water.
namespace art {
namespace {

// The initialisers of kLooks fill these fields by position, so a new field or a changed order has
// to be carried through every look.
struct LandscapeLook {
    Rgb skyTop, skyHorizon, sun, cloudLit, cloudShade, haze;
    std::array<Rgb, 4> ridges;  // far to near
    Rgb water;
    V2 sunAt;
    float sunRadius;
    float horizon;
    // Also switches off the stars in Sky.
    bool snow;
    std::uint32_t seed;
};

constexpr std::array<LandscapeLook, 3> kLooks{{
    {Rgb::Hex(0x27335F), Rgb::Hex(0xF6A96B), Rgb::Hex(0xFFE7B0), Rgb::Hex(0xFFC9A0), Rgb::Hex(0x6A5B8E),
     Rgb::Hex(0xE7A08A),
     {Rgb::Hex(0x9C7FB0), Rgb::Hex(0x6F5B92), Rgb::Hex(0x46406F), Rgb::Hex(0x1F2240)},
     Rgb::Hex(0x2B3160), {0.70f, 0.30f}, 0.042f, 0.64f, false, 101u},
    {Rgb::Hex(0x1C62B0), Rgb::Hex(0xBFE6F7), Rgb::Hex(0xFFFBE8), Rgb::Hex(0xFFFFFF), Rgb::Hex(0x9DB4CC),
     Rgb::Hex(0xC5DFEE),
     {Rgb::Hex(0x8FA9C4), Rgb::Hex(0x5F7FA0), Rgb::Hex(0x3D6A5A), Rgb::Hex(0x1E3F2C)},
     Rgb::Hex(0x1F6E7A), {0.22f, 0.16f}, 0.038f, 0.66f, true, 202u},
    {Rgb::Hex(0x2A1038), Rgb::Hex(0xFF8A3D), Rgb::Hex(0xFFD36E), Rgb::Hex(0xFF9E6B), Rgb::Hex(0x5A2248),
     Rgb::Hex(0xF07A4A),
     {Rgb::Hex(0xB5506A), Rgb::Hex(0x7E3158), Rgb::Hex(0x5C2448), Rgb::Hex(0x371636)},
     Rgb::Hex(0x3A1434), {0.50f, 0.21f}, 0.07f, 0.62f, false, 303u},
}};

// These three tables are indexed by ridge layer, far to near: nearer ridges stand lower, vary less
// and have tighter peaks. Heights are fractions of the picture above the horizon.
constexpr std::array<float, 4> kRidgeBase{0.27f, 0.19f, 0.115f, 0.055f};
constexpr std::array<float, 4> kRidgeAmplitude{0.17f, 0.11f, 0.075f, 0.04f};
constexpr std::array<float, 4> kRidgeFrequency{1.9f, 3.1f, 4.6f, 7.0f};

// Returns the crest's height above the horizon at x. Taking 0.35 from the noise lets the crest dip
// below its base as well as rise over it, and the layer offsets keep the ridges from sharing a
// shape.
float RidgeHeight(int layer, float x, std::uint32_t seed) {
    const auto k = static_cast<std::size_t>(layer);
    float h = kRidgeBase[k] + kRidgeAmplitude[k] * (RidgedFbm(x * kRidgeFrequency[k] + 11.0f * static_cast<float>(layer),
                                                              0.37f * static_cast<float>(layer), seed + k * 31u, 6) -
                                                    0.35f);
    if (layer == 3) {
        // Pines along the near shore: narrow spikes of varied height.
        const float cells = x * 70.0f;
        // The shading in PaintLandscape splits x into the same 70 cells to give each pine its
        // shade, so the two numbers must change together.
        const int cell = static_cast<int>(std::floor(cells));
        const float u = cells - std::floor(cells);
        const float tree = Hash01(cell, 3, seed);
        // Cells with a low hash stay empty, which leaves gaps in the row of trees.
        if (tree > 0.25f) {
            // A tent that is 0 at both sides of the cell and 1 in the middle, so neighbouring
            // pines meet at the ground. A tree value of 0.5 gives a tip about 0.04 high.
            const float spike = (1.0f - std::abs(2.0f * u - 1.0f));
            h += (0.015f + 0.05f * tree) * std::pow(spike, 1.6f) * (0.9f + 0.1f * std::sin(cells * 37.0f));
        }
    }
    return h;
}

// Returns the sky colour at p, built up from gradient, stars, glow, clouds and sun disc. The px
// argument is the size of a pixel, used for the stars and the edge of the disc.
Rgb Sky(const LandscapeLook& look, V2 p, float px) {
    const float t = Clamp01(p.y / look.horizon);
    Rgb c = Mix(look.skyTop, look.skyHorizon, std::pow(t, 1.6f));
    // Brighter towards the sun's side, so no two patches of sky match.
    const float side = Clamp01(1.0f - std::abs(p.x - look.sunAt.x) * 1.2f);
    c = Mix(c * 0.82f, c * 1.12f, side);
    // The last stars fade out towards the horizon.
    if (!look.snow) c = c + Rgb{1.0f, 0.95f, 0.9f} * (Stars(p, 90.0f, 0.2f, look.seed, px) * Clamp01(1.0f - t * 1.8f) * 0.6f);
    const float sunDistance = Length(p - look.sunAt);
    // Two falloffs are added: a wide one that warms much of the sky and a tight one that forms the
    // halo.
    c = c + look.sun * (0.55f * std::exp(-sunDistance * 6.0f) + 0.35f * std::exp(-sunDistance * 22.0f));
    // Clouds: stretched noise, warped, kept to the upper sky.
    const float warp = Fbm(p.x * 1.5f, p.y * 3.0f, look.seed + 5u, 3);
    // The y frequency is about 3.5 times that of x, which draws the clouds out sideways.
    const float field = Fbm(p.x * 2.4f + warp, p.y * 8.5f, look.seed + 9u, 6);
    // Clouds are thin at the top edge, full from y = 0.12 to 0.42, and gone by 0.06 above the
    // horizon.
    const float band = Smoothstep(-0.05f, 0.12f, p.y) * (1.0f - Smoothstep(0.42f, look.horizon - 0.06f, p.y));
    const float density = Smoothstep(-0.02f, 0.45f, field) * band;
    const float lit = Clamp01(1.25f - sunDistance * 1.6f);
    const Rgb cloud = Mix(look.cloudShade, look.cloudLit, Clamp01(lit * 0.8f + (0.45f - field) * 0.8f));
    c = Mix(c, cloud, density * 0.88f);
    // The disc is mixed in after the clouds, so they never cover it.
    const float disc = Clamp01(0.5f - (sunDistance - look.sunRadius) / px);
    return Mix(c, look.sun * 1.08f, disc);
}

// Reeds alternate between the left and right edges, leaving the middle of the view open, and the
// added 0.02 leans them inwards on average.
void PaintReeds(Canvas& canvas, const LandscapeLook& look) {
    Sequence random(look.seed + 77u);
    const Rgb dark = look.ridges[3] * 0.7f;
    for (int i = 0; i < 46; ++i) {
        const bool left = i % 2 == 0;
        const float baseX = left ? random.Range(-0.02f, 0.2f) : random.Range(0.8f, 1.02f);
        const float height = random.Range(0.06f, 0.2f);
        const float lean = random.Range(-0.05f, 0.05f) + (left ? 0.02f : -0.02f);
        // The foot lies just below the bottom edge, so its rounded end stays out of view.
        const V2 a{baseX, 1.01f};
        const V2 b{baseX + lean, 1.01f - height};
        const float width = random.Range(0.0015f, 0.0035f);
        canvas.Fill(
            {{std::min(a.x, b.x) - width, b.y - width}, {std::max(a.x, b.x) + width, 1.0f}},
            [&](V2 p) {
                const float along = Clamp01((a.y - p.y) / height);
                // Thins the blade from its full width at the foot to a fifth of it at the tip.
                return SdSegment(p, a, b) - width * (1.0f - 0.8f * along);
            },
            [&](V2 p) { return Mix(dark, look.ridges[2] * 0.8f, Clamp01((a.y - p.y) / height) * 0.5f); });
    }
}

}  // namespace

void PaintLandscape(Canvas& canvas, int variant) {
    // The unsigned cast keeps the index within the table even for a negative variant.
    const LandscapeLook& look = kLooks[static_cast<std::size_t>(variant) % kLooks.size()];
    const int size = canvas.size();
    // Ridge heights and slopes per column, computed once.
    std::array<std::vector<float>, 4> ridge;
    std::array<std::vector<float>, 4> slope;
    for (int layer = 0; layer < 4; ++layer) {
        auto& r = ridge[static_cast<std::size_t>(layer)];
        auto& s = slope[static_cast<std::size_t>(layer)];
        r.resize(static_cast<std::size_t>(size));
        s.resize(static_cast<std::size_t>(size));
        // Each x writes only its own elements, and the vectors are sized beforehand, so the
        // columns can run in parallel without locking.
        ParallelFor(0, size, [&](int x) {
            const float fx = (static_cast<float>(x) + 0.5f) * canvas.pixel();
            const float h = RidgeHeight(layer, fx, look.seed);
            const float h2 = RidgeHeight(layer, fx + canvas.pixel(), look.seed);
            r[static_cast<std::size_t>(x)] = look.horizon - h;
            // Matches the change of the stored crest per unit of x, since that is the horizon
            // minus the height.
            s[static_cast<std::size_t>(x)] = (h - h2) / canvas.pixel();
        });
    }
    const float sunSide = look.sunAt.x < 0.5f ? -1.0f : 1.0f;
    // PaintWater starts at the same truncated row, so the extra row here overlaps it and no
    // unpainted line can appear between them.
    canvas.ShadeRows(0, static_cast<int>(look.horizon * static_cast<float>(size)) + 1, [&](V2 p, Rgb& c) {
        c = Sky(look, p, canvas.pixel());
        const auto column = static_cast<std::size_t>(std::clamp(static_cast<int>(p.x * static_cast<float>(size)), 0, size - 1));
        for (std::size_t k = 0; k < 4; ++k) {
            const float top = ridge[k][column];
            // Well above the crest there is nothing to blend, and the costly noise below is
            // skipped.
            if (p.y < top - canvas.pixel() * 2.0f) continue;
            // Dividing the vertical gap by the slope's length approximates the distance square to
            // the crest. At slope 1, a point 2 pixels below counts as 1.41 pixels in, which keeps
            // the steep sides of the pines smooth.
            const float edge = (p.y - top) / std::sqrt(1.0f + slope[k][column] * slope[k][column]);
            const float coverage = Clamp01(edge / canvas.pixel() + 0.5f);
            // Runs from 0 at the crest to 1 at the horizon, with a floor on the divisor for crests
            // close to the waterline.
            const float inside = Clamp01((p.y - top) / std::max(look.horizon - top, 0.01f));
            const float distance = 1.0f - static_cast<float>(k) / 3.0f;  // 1 far, 0 near
            Rgb rock = Mix(look.ridges[k], look.haze, 0.18f * distance);
            // Relief from the gradient of a height field: faces towards the sun are lit.
            const std::uint32_t rockSeed = look.seed + 40u + static_cast<std::uint32_t>(k);
            // Noise sampled by depth below the crest, not by y, makes the rock pattern follow the
            // outline of the ridge.
            const float depthIn = p.y - top;
            const float e = 0.004f;
            const float hx = Fbm((p.x + e) * 9.0f, depthIn * 14.0f, rockSeed, 5) - Fbm((p.x - e) * 9.0f, depthIn * 14.0f, rockSeed, 5);
            const float facing = std::clamp(hx * sunSide * 6.0f, -1.0f, 1.0f);
            rock = rock * (1.0f + 0.14f * facing) * (1.08f - 0.16f * inside);
            const float strata = Fbm(p.x * 22.0f, depthIn * 60.0f, rockSeed + 3u, 4);
            rock = rock * (0.94f + 0.08f * strata);
            if (k == 3) {
                // Each pine of the shore has its own shade; lower down the forest is clumps of crowns.
                const float tree = Hash01(static_cast<int>(std::floor(p.x * 70.0f)), 9, look.seed);
                // Shade goes over from single trees at the crest to clumps halfway down, where
                // vertical stripes per tree would otherwise show.
                const float clumps = Fbm(p.x * 48.0f, p.y * 40.0f, look.seed + 61u, 4);
                rock = rock * Lerp(0.65f + 0.8f * tree, 0.85f + 0.6f * clumps, Smoothstep(0.0f, 0.5f, inside));
            }
            // Warmer and brighter on the sun's side of the valley.
            rock = rock * (0.78f + 0.42f * Clamp01(1.0f - std::abs(p.x - look.sunAt.x) * 1.3f));
            if (look.snow && k < 2) {
                // Only high crests carry snow: none up to 0.22 above the horizon, half strength at
                // 0.29 and full from 0.36.
                const float tall = Smoothstep(0.22f, 0.36f, look.horizon - top);
                const float snowDepth = (0.02f + 0.05f * tall) * (0.7f + 0.5f * strata + 0.4f * facing);
                const float snowy = Smoothstep(1.0f, 0.7f, depthIn / std::max(snowDepth, 0.001f)) * tall;
                rock = Mix(rock, Mix(Rgb::Hex(0xF4F8FF), Rgb::Hex(0x9FB6D2), Clamp01(0.45f - facing * 0.6f)), snowy);
            }
            // Mist gathers at the foot of each ridge.
            rock = Mix(rock, look.haze, inside * inside * (0.25f + 0.35f * distance));
            // Blended by coverage after all shading, so the crest's edge pixels mix the finished
            // rock with the sky or farther ridge behind.
            c = Mix(c, rock, coverage);
        }
    });
    PaintWater(canvas, look.horizon,
               {look.water, 0.32f, look.sunAt.x, look.sun, look.sunAt.y > 0.3f ? 0.55f : 0.2f, look.seed + 3u});
    // Painted after the water, so the reeds have no reflection.
    if (variant != 1) PaintReeds(canvas, look);
}

}  // namespace art
