/*
 * The picture is built back to front: Sky shades the whole canvas, PaintTowers adds the far,
 * middle and near rows, and PaintWater runs last, when everything above kWaterline is finished. A
 * SkylineLook supplies colours, glow position and seed to all stages. Each row of towers is laid
 * from left to right out of one seeded Sequence, while windows are decided per pixel by hashing
 * their column and floor. The same look therefore gives the same city each time.
 */
#include <array>

#include "tools/make-assets/pictures/Noise.h"
#include "tools/make-assets/pictures/Stars.h"
#include "tools/make-assets/pictures/Styles.h"
#include "tools/make-assets/pictures/Water.h"

// A city at dusk across a river: three rows of towers with lit windows against a
// graded sky, the lights and the glow mirrored in the water.
namespace art {
namespace {

struct SkylineLook {
    Rgb skyTop, skyMiddle, skyHorizon, glow;
    // Also the centre of the moon when there is one, so glow and disc move together.
    V2 glowAt;
    bool moon;
    std::array<Rgb, 3> towers;  // far, middle, near
    Rgb water;
    // This is a threshold on a weighted sum of hashes, so it is not an exact fraction: with evenly
    // spread hashes, 0.35 lights about a quarter of the windows and 0.6 about two thirds.
    float lights;  // share of windows lit
    std::uint32_t seed;
};

constexpr std::array<SkylineLook, 3> kLooks{{
    {Rgb::Hex(0x1B1640), Rgb::Hex(0x6B3A7A), Rgb::Hex(0xFF9A5A), Rgb::Hex(0xFFC27A), {0.3f, 0.68f}, false,
     {Rgb::Hex(0x8A5A8E), Rgb::Hex(0x4A2E5E), Rgb::Hex(0x221A36)}, Rgb::Hex(0x2A2046), 0.35f, 41u},
    {Rgb::Hex(0x0E1F45), Rgb::Hex(0x2F5C9A), Rgb::Hex(0xF2A2B6), Rgb::Hex(0xFFE6D0), {0.74f, 0.2f}, true,
     {Rgb::Hex(0x6E7FB0), Rgb::Hex(0x394B7E), Rgb::Hex(0x1B2446)}, Rgb::Hex(0x17294F), 0.45f, 52u},
    {Rgb::Hex(0x050A1C), Rgb::Hex(0x0F2547), Rgb::Hex(0x2C6E8A), Rgb::Hex(0xEAF4FF), {0.25f, 0.17f}, true,
     {Rgb::Hex(0x2D4A6A), Rgb::Hex(0x1A2E4C), Rgb::Hex(0x0C1628)}, Rgb::Hex(0x0B2A3A), 0.6f, 63u},
}};

constexpr float kWaterline = 0.7f;

Rgb Sky(const SkylineLook& look, V2 p, float px) {
    // Measured against the waterline, not the picture height, and held at 1 below it.
    const float t = Clamp01(p.y / kWaterline);
    Rgb c = t < 0.55f ? Mix(look.skyTop, look.skyMiddle, t / 0.55f)
                      : Mix(look.skyMiddle, look.skyHorizon, std::pow((t - 0.55f) / 0.45f, 1.3f));
    c = Mix(c * 0.85f, c * 1.1f, Clamp01(1.0f - std::abs(p.x - look.glowAt.x)));
    const float d = Length(p - look.glowAt);
    c = c + look.glow * (0.35f * std::exp(-d * 5.0f) + (look.moon ? 0.25f : 0.5f) * std::exp(-d * 18.0f));
    // Noise that changes far faster in y than in x gives long flat clouds; the second factor keeps
    // them out of the top of the sky.
    const float streaks = Smoothstep(0.1f, 0.6f, Fbm(p.x * 3.0f, p.y * 22.0f, look.seed, 5)) * Smoothstep(0.15f, 0.5f, p.y);
    c = Mix(c, Mix(look.skyMiddle, look.glow, 0.5f), streaks * 0.35f);
    // Stars fade towards the horizon and are gone at t = 1 / 1.7, or y of about 0.41.
    c = c + Rgb{0.9f, 0.92f, 1.0f} * (Stars(p, 110.0f, 0.22f, look.seed + 1u, px) * Clamp01(1.0f - t * 1.7f));
    if (look.moon) {
        const float moon = SdCircle(p - look.glowAt, 0.05f);
        // A crescent where a second disc cuts the first, or a full moon with maria.
        const float cut = look.seed == 52u ? -SdCircle(p - look.glowAt - V2{0.022f, -0.012f}, 0.046f) : -1.0f;
        // The larger of the two distances subtracts the second disc. The -1 is below any value the
        // moon's distance can take, so it leaves the disc whole. The crescent depends on seed 52,
        // so changing that seed in kLooks also changes the moon's shape.
        const float shape = std::max(moon, cut);
        const float maria = Fbm(p.x * 40.0f, p.y * 40.0f, look.seed + 9u, 3);
        c = Mix(c, Rgb::Hex(0xF6F1E0) * (0.9f + 0.12f * maria), Clamp01(0.5f - shape / px));
    }
    return c;
}

// Sizes are fractions of the picture. Nearer rows are lower but have wider towers and larger
// windows.
struct TowerLayer {
    float minHeight, maxHeight, minWidth, maxWidth;
    float windowW, windowH;
};

constexpr std::array<TowerLayer, 3> kLayers{{
    {0.1f, 0.34f, 0.035f, 0.08f, 0.006f, 0.007f},
    {0.07f, 0.3f, 0.04f, 0.09f, 0.008f, 0.01f},
    {0.04f, 0.17f, 0.05f, 0.11f, 0.01f, 0.012f},
}};

void PaintTowers(Canvas& canvas, const SkylineLook& look, std::size_t layer) {
    const TowerLayer& style = kLayers[layer];
    Sequence random(look.seed + static_cast<std::uint32_t>(layer) * 17u);
    float x = -0.03f;
    int id = 0;
    // Starting and ending 0.03 outside the picture fills both edges. A tower is at least 0.035
    // wide and overlaps the last by at most 0.01, so x always advances.
    while (x < 1.03f) {
        const float width = random.Range(style.minWidth, style.maxWidth);
        const float height = random.Range(style.minHeight, style.maxHeight) * (random.Next() < 0.15f ? 1.35f : 1.0f);
        const int roof = random.Int(0, 4);  // flat, stepped, spire, dome
        const float left = x, right = x + width, top = kWaterline - height;
        const V2 centre{(left + right) * 0.5f, (top + kWaterline) * 0.5f};
        const V2 half{width * 0.5f, height * 0.5f};
        const float shade = random.Range(0.8f, 1.2f);
        // A row holds far fewer than 1000 towers, so layer * 1000 + id stays distinct for every
        // tower of a look.
        const std::uint32_t towerSeed = look.seed * 131u + static_cast<std::uint32_t>(layer * 1000 + static_cast<std::size_t>(id));
        auto sdf = [&](V2 p) {
            float d = SdBox(p - centre, half);
            switch (roof) {
                case 1:
                    // The upper block reaches 0.001 into the tower so that no seam shows between
                    // them.
                    d = std::min(d, SdBox(p - V2{centre.x, top - height * 0.06f}, {width * 0.3f, height * 0.06f + 0.001f}));
                    break;
                case 2:
                    d = std::min(d, SdTriangle(p, {centre.x - width * 0.25f, top + 0.001f}, {centre.x + width * 0.25f, top + 0.001f},
                                               {centre.x, top - height * 0.3f}));
                    // The mast rises 0.45 of the height; subtracting 0.0012 gives the bare segment
                    // its thickness.
                    d = std::min(d, SdSegment(p, {centre.x, top}, {centre.x, top - height * 0.45f}) - 0.0012f);
                    break;
                case 3:
                    d = std::min(d, SdCircle(p - V2{centre.x, top}, width * 0.32f));
                    break;
                default:
                    break;
            }
            return d;
        };
        const Rgb base = look.towers[layer] * shade;
        auto colour = [&](V2 p) {
            // Lit from the sky glow on the side that faces it, darker towards the ground.
            const float facing = p.x < look.glowAt.x ? (p.x - left) / width : (right - p.x) / width;
            Rgb c = base * (0.85f + 0.3f * facing) * (1.05f - 0.25f * Clamp01((p.y - top) / height));
            const float gx = (p.x - left - style.windowW * 0.6f) / (style.windowW * 1.9f);
            const float gy = (p.y - top - style.windowH * 0.8f) / (style.windowH * 1.7f);
            // This must come before the casts: they truncate towards zero, so -0.5 would land in
            // column 0. It also keeps windows off the roof shapes above top.
            if (gx < 0.0f || gy < 0.0f || p.x > right - style.windowW * 0.6f) return c;
            const int column = static_cast<int>(gx);
            const int row = static_cast<int>(gy);
            // Scaled back from grid units to picture units, as the window size and Coverage are in
            // those.
            const V2 local{(gx - std::floor(gx) - 0.5f) * style.windowW * 1.9f, (gy - std::floor(gy) - 0.5f) * style.windowH * 1.7f};
            const float window = SdBox(local, {style.windowW * 0.5f, style.windowH * 0.5f});
            const float on = Hash01(column, row, towerSeed);
            // Whole floors tend to be lit or dark together.
            const bool lit = on * 0.6f + Hash01(0, row, towerSeed + 5u) * 0.4f < look.lights;
            const float tone = Hash01(column, row, towerSeed + 2u);
            const Rgb light = Mix(Rgb::Hex(0xFFD27F), Rgb::Hex(0xCFE8FF), tone < 0.75f ? 0.0f : 1.0f) *
                              (0.55f + 0.45f * static_cast<float>(layer) / 2.0f) * (0.75f + 0.3f * tone);
            const Rgb pane = lit ? light : c * 0.72f;
            return Mix(c, pane, canvas.Coverage(window));
        };
        // The bounds go half the height above the roof line to leave room for the mast; a taller
        // roof needs taller bounds.
        canvas.Fill({{left - 0.01f, top - height * 0.5f}, {right + 0.01f, kWaterline + 0.002f}}, sdf, colour);
        // Negative steps let neighbours overlap, positive ones leave a narrow gap of up to 0.006.
        x = right + random.Range(-0.01f, 0.006f);
        ++id;
    }
}

}  // namespace

void PaintSkyline(Canvas& canvas, int variant) {
    const SkylineLook& look = kLooks[static_cast<std::size_t>(variant) % kLooks.size()];
    canvas.Shade([&](V2 p, Rgb& c) { c = Sky(look, p, canvas.pixel()); });
    for (std::size_t layer = 0; layer < kLayers.size(); ++layer) PaintTowers(canvas, look, layer);
    PaintWater(canvas, kWaterline, {look.water, 0.25f, look.glowAt.x, look.glow, 0.45f, look.seed + 7u});
}

}  // namespace art
