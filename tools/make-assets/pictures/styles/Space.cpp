/*
 * Three separate scenes, chosen by variant, each computed per pixel from noise and distances with
 * fixed seeds. Nebula and Galaxy shade the full canvas in one pass; Aurora shades only the rows
 * down to its horizon and leaves the rest to PaintWater, which must run after it. Within a pass,
 * order stands for depth: background and stars come first, and solid bodies are blended over them.
 * StarLight is shared by all three and only adds light.
 */
#include <array>

#include "tools/make-assets/pictures/Noise.h"
#include "tools/make-assets/pictures/Stars.h"
#include "tools/make-assets/pictures/Styles.h"
#include "tools/make-assets/pictures/Water.h"

// The night sky: a ringed planet in a nebula, a spiral galaxy, and the northern
// lights over snowy peaks and a still lake.
namespace art {
namespace {

Rgb StarLight(V2 p, std::uint32_t seed, float px) {
    const float small = Stars(p, 160.0f, 0.14f, seed, px);
    // The offset of 10 gives the large stars a seed that no other noise in the calling scene uses,
    // so the layers do not line up.
    const float large = Stars(p, 40.0f, 0.16f, seed + 10u, px) * 1.4f;
    return Rgb{0.9f, 0.93f, 1.0f} * small + Rgb{1.0f, 0.92f, 0.85f} * large;
}

void Nebula(Canvas& canvas) {
    const std::uint32_t seed = 1401u;
    const V2 planet{0.66f, 0.62f};
    const float radius = 0.2f;
    // Unit vector along which the light travels. Surfaces are lit where their normal points
    // against it, so the bright side of both bodies is the lower right.
    const V2 light = V2{-0.7f, -0.6f} * (1.0f / Length({-0.7f, -0.6f}));
    const float tilt = -0.35f;
    const float px = canvas.pixel();
    canvas.Shade([&](V2 p, Rgb& c) {
        // Nebula: warped noise in two colours, cut by dark dust.
        const V2 warp{Fbm(p.x * 2.0f, p.y * 2.0f, seed, 4), Fbm(p.x * 2.0f + 5.2f, p.y * 2.0f + 1.3f, seed + 1u, 4)};
        const float gas = Fbm(p.x * 2.5f + warp.x * 1.5f, p.y * 2.5f + warp.y * 1.5f, seed + 2u, 6);
        const float dust = Fbm(p.x * 5.0f + warp.y, p.y * 5.0f, seed + 3u, 5);
        c = Mix(Rgb::Hex(0x070B1E), Rgb::Hex(0x3B1A5E), Clamp01(gas + 0.4f));
        c = c + Rgb::Hex(0xD4478F) * (0.6f * Smoothstep(0.0f, 0.6f, gas)) + Rgb::Hex(0x2EC4E0) * (0.35f * Smoothstep(0.1f, 0.7f, warp.x));
        c = c * (1.0f - 0.6f * Smoothstep(0.0f, 0.4f, dust));
        c = c + StarLight(p, seed + 4u, px);

        // The ring, as an ellipse around the planet; its far half lies behind the planet.
        const V2 local = Rotate(p - planet, -tilt);
        const float ringR = Length({local.x, local.y * 3.6f});
        // Solid from 1.4 to 2.0 radii with soft borders. The second Smoothstep takes its edges in
        // reverse to fade out instead of in.
        const float ringBand = Smoothstep(radius * 1.35f, radius * 1.4f, ringR) * Smoothstep(radius * 2.1f, radius * 2.0f, ringR);
        const float ringTexture = 0.6f + 0.4f * std::sin(ringR * 420.0f) * std::sin(ringR * 130.0f);
        const Rgb ringColour = Mix(Rgb::Hex(0xC8A27A), Rgb::Hex(0xF3E1C4), ringTexture);
        const bool front = local.y > 0.0f;
        // The far half must be blended before the globe and the near half after it, or the ring
        // would not pass around the planet.
        if (!front) c = Mix(c, ringColour * 0.9f, ringBand * 0.85f);

        const V2 d = p - planet;
        const float coverage = Clamp01(0.5f - (Length(d) - radius) / px);
        if (coverage > 0.0f) {
            // Height of the sphere towards the viewer, 1 at the middle and 0 at the rim. The max
            // keeps the root valid for edge pixels whose centre lies just outside the radius.
            const float z = std::sqrt(std::max(radius * radius - Dot(d, d), 0.0f)) / radius;
            const V2 n{d.x / radius, d.y / radius};
            // Where the normal directly faces the light the rim gets 0.8, the middle of the disc
            // 0.45 and the opposite rim 0.
            const float lambert = Clamp01(-(n.x * light.x + n.y * light.y) * 0.8f + z * 0.45f);
            const float latitude = Rotate(d, -tilt).y / radius;
            // Noise varies quickly with latitude and slowly along it, which gives stripes parallel
            // to the ring.
            const float bands = Fbm(latitude * 6.0f, Rotate(d, -tilt).x * 1.2f, seed + 5u, 5);
            Rgb surface = Mix(Rgb::Hex(0xC96B3C), Rgb::Hex(0xF2D3A2), Clamp01(0.5f + bands));
            surface = surface * (0.08f + 1.05f * lambert);
            // The ring's shadow across the globe.
            const V2 shadowLocal = Rotate(p - planet + V2{0.03f, 0.04f}, -tilt);
            const float shadowR = Length({shadowLocal.x, shadowLocal.y * 3.6f});
            // The same ellipse as the ring, moved slightly, and applied to the surface only, so
            // the sky is not darkened.
            if (shadowR > radius * 1.35f && shadowR < radius * 2.0f) surface = surface * 0.55f;
            c = Mix(c, surface, coverage);
        }
        if (front) c = Mix(c, ringColour * (0.6f + 0.5f * Clamp01(-local.x / (radius * 2.0f) + 0.6f)), ringBand * 0.9f);

        // A small moon.
        const V2 moon{0.22f, 0.3f};
        const float mc = Clamp01(0.5f - (Length(p - moon) - 0.045f) / px);
        if (mc > 0.0f) {
            // Scaled so that the moon's rim has length 1 and can serve directly as a normal.
            const V2 m = (p - moon) * (1.0f / 0.045f);
            const float shade = Clamp01(-(m.x * light.x + m.y * light.y) * 0.9f + 0.3f);
            const float craters = Fbm(p.x * 90.0f, p.y * 90.0f, seed + 6u, 3);
            c = Mix(c, Rgb::Hex(0xCFD6E6) * (0.1f + shade * (0.85f + 0.2f * craters)), mc);
        }
    });
}

void Galaxy(Canvas& canvas) {
    const std::uint32_t seed = 1501u;
    const float px = canvas.pixel();
    canvas.Shade([&](V2 p, Rgb& c) {
        const V2 d = Rotate(p - V2{0.52f, 0.48f}, 0.5f);
        const V2 e{d.x, d.y * 1.6f};  // seen at a slant
        const float r = Length(e);
        const float theta = std::atan2(e.y, e.x);
        // A logarithmic spiral with two arms: r + 0.02 growing about 2.67 times turns an arm by
        // half a circle. The factor before the angle must stay a whole number, or a seam appears
        // where atan2 jumps by a full turn. Adding 0.02 avoids log(0) at the core.
        const float arms = 0.5f + 0.5f * std::cos(2.0f * (theta - 3.2f * std::log(r + 0.02f)));
        const float clumps = Fbm(e.x * 14.0f, e.y * 14.0f, seed, 5);
        const float density = std::pow(arms, 2.2f) * std::exp(-r * 2.4f) * (0.7f + 0.6f * clumps);
        c = Mix(Rgb::Hex(0x05081A), Rgb::Hex(0x161A3E), Clamp01(1.0f - Length(p - V2{0.5f, 0.5f})));
        c = c + Rgb::Hex(0x7FA8FF) * (density * 1.6f);
        c = c + Rgb::Hex(0xFF7FB0) * (Smoothstep(0.35f, 0.7f, clumps) * density * 1.4f);
        c = c + Rgb::Hex(0xFFE2B0) * (std::exp(-r * 14.0f) * 1.2f + std::exp(-r * 40.0f));
        const float dust = Smoothstep(0.1f, 0.5f, Fbm(e.x * 9.0f + 3.0f, e.y * 9.0f, seed + 1u, 5)) * std::pow(arms, 1.5f);
        // Dust darkens only what has been added so far, so haze and stars stay clear of it; it
        // ends at r = 0.5.
        c = c * (1.0f - 0.55f * dust * Clamp01(1.0f - r * 2.0f));
        // Faint background nebulosity.
        const float haze = Clamp01(Fbm(p.x * 3.0f, p.y * 3.0f, seed + 2u, 5) + 0.35f);
        c = c + Mix(Rgb::Hex(0x4A2A8E), Rgb::Hex(0x1E6A8A), p.x * 0.6f + p.y * 0.4f) * (0.55f * haze * haze);
        c = c + StarLight(p, seed + 3u, px);
    });
}

void Aurora(Canvas& canvas) {
    const std::uint32_t seed = 1601u;
    const float horizon = 0.68f;
    const float px = canvas.pixel();
    // The extra row overlaps the horizon so that rounding down leaves no unpainted strip above the
    // water.
    canvas.ShadeRows(0, static_cast<int>(horizon * static_cast<float>(canvas.size())) + 1, [&](V2 p, Rgb& c) {
        const float t = p.y / horizon;
        c = Mix(Rgb::Hex(0x030818), Rgb::Hex(0x0E3A4A), std::pow(t, 1.5f));
        c = c + StarLight(p, seed, px) * Clamp01(1.1f - t);
        // Curtains: bright along a wandering lower edge, streaming upwards in rays.
        for (int k = 0; k < 3; ++k) {
            const float fk = static_cast<float>(k);
            const float edge = 0.3f + 0.1f * fk + 0.07f * std::sin(p.x * (4.0f + fk) + fk * 2.0f) +
                               0.05f * Fbm(p.x * 3.0f, fk, seed + static_cast<std::uint32_t>(k), 4);
            // y grows downwards, so positive values lie above the curtain's edge.
            const float above = edge - p.y;
            const float rays = 0.55f + 0.45f * Noise(p.x * 70.0f + fk * 10.0f, p.y * 1.5f, seed + 7u);
            // Bright at the lower edge, streaming up in rays and fading softly below it.
            const float glow = (above >= 0.0f ? std::exp(-above * (9.0f + 3.0f * fk)) : std::exp(above * 30.0f)) * rays;
            const Rgb green = Mix(Rgb::Hex(0x3DFFB0), Rgb::Hex(0x7CFF6B), 0.5f + 0.5f * std::sin(p.x * 3.0f + fk));
            const Rgb top = Rgb::Hex(0xB45CFF);
            // Light is added, so curtains may cross in any order. The colour is fully violet from
            // 0.2 above the edge.
            c = c + Mix(green, top, Clamp01(above * 5.0f)) * (glow * (0.55f - 0.12f * fk));
        }
        // Snowy mountains.
        const float ridge = horizon - 0.06f - 0.16f * RidgedFbm(p.x * 2.6f, 0.5f, seed + 3u, 6);
        const float coverage = Clamp01((p.y - ridge) / px + 0.5f);
        if (coverage > 0.0f) {
            const float depth = Clamp01((p.y - ridge) / (horizon - ridge));
            const float rock = Fbm(p.x * 30.0f, p.y * 30.0f, seed + 4u, 4);
            // The difference of one noise at two points 0.008 apart gives its sideways slope.
            // Measuring y from the ridge makes the relief follow the skyline.
            const float facing = Fbm((p.x + 0.004f) * 9.0f, (p.y - ridge) * 14.0f, seed + 5u, 5) -
                                 Fbm((p.x - 0.004f) * 9.0f, (p.y - ridge) * 14.0f, seed + 5u, 5);
            Rgb snow = Mix(Rgb::Hex(0xC9E9F0), Rgb::Hex(0x4A6F8A), Clamp01(0.5f - facing * 6.0f + depth * 0.6f));
            snow = Mix(snow, Rgb::Hex(0x1B2A3A), Smoothstep(0.3f, 0.9f, rock + depth * 0.7f) * 0.7f);
            // The aurora's green light on the snow.
            snow = snow + Rgb::Hex(0x2EE6A0) * (0.12f * (1.0f - depth));
            c = Mix(c, snow, coverage);
        }
    });
    // The shared horizon value must match the shaded rows above, or sky and water would not meet.
    PaintWater(canvas, horizon, {Rgb::Hex(0x06222E), 0.3f, 0.5f, Rgb::Hex(0x8CFFD0), 0.15f, seed + 9u});
}

}  // namespace

void PaintSpace(Canvas& canvas, int variant) {
    switch (variant % 3) {
        case 0:
            Nebula(canvas);
            break;
        case 1:
            Galaxy(canvas);
            break;
        default:
            Aurora(canvas);
            break;
    }
}

}  // namespace art
