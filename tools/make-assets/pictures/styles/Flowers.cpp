/*
 * Paints one of three flower scenes, chosen by the variant. Each scene shades a full background
 * first, then lays stems, branches or leaves over it, and has PaintFlower add the blooms, whose
 * outline comes from PetalDistance. Everything is blended onto what the canvas already holds, so
 * the order of calls decides what covers what. Each scene takes its layout from one random
 * sequence with a fixed seed, so adding or removing a draw changes all that is placed after it.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "tools/make-assets/pictures/Noise.h"
#include "tools/make-assets/pictures/Styles.h"

// Flowers: a summer meadow running to the horizon, cherry blossom against the sky,
// and water lilies on a dark pond. Every flower is drawn from petal shapes with
// their own shading, so each block holds different blooms.
namespace art {
namespace {

// Centre and radius are in picture units, where the canvas is 1 wide, and turn is in radians. The
// fields are filled by position in braces, so their order matters to the scenes below.
struct Flower {
    V2 centre;
    float radius;
    int petals;
    float width;  // petal half-width relative to the radius
    float turn;
    Rgb inner, outer, core;
    bool pointed;
};

// Returns the distance from p to the closest petal of one ring, negative inside, and sets along to
// the position on that petal, 0 at the flower's centre and 1 at the tip. The radius and turn are
// passed separately from the flower so that the same flower can supply both rings.
float PetalDistance(const Flower& f, V2 p, float radius, float turn, float& along) {
    const V2 d = p - f.centre;
    const float span = kTau / static_cast<float>(f.petals);
    const float angle = std::atan2(d.y, d.x) - turn;
    // Snaps the direction of p to the closest petal axis. With 5 petals the span is 72 degrees, so
    // a point at 100 degrees from the turn belongs to the petal at 72.
    const float nearest = std::round(angle / span) * span;
    float best = 1e9f;
    // Wide petals overlap, so a neighbour's outline can be closer than that of the petal whose
    // axis is nearest.
    for (int k = -1; k <= 1; ++k) {
        // Turns the candidate petal onto the positive x axis, so one upright test serves them all.
        const V2 q = Rotate(d, -(nearest + static_cast<float>(k) * span + turn));
        const float taper = f.pointed ? 1.0f - 0.8f * Clamp01(q.x / radius) : 1.0f;
        // Dividing y by the taper narrows a pointed petal towards its tip, down to a quarter of
        // its width where the floor of 0.25 takes over. The ellipse runs from 0.02 to 1.02 of the
        // radius, which is why PaintFlower's box is slightly larger than the flower.
        const float dist = SdEllipse({q.x - radius * 0.52f, q.y / std::max(taper, 0.25f)}, {radius * 0.5f, radius * f.width});
        if (dist < best) {
            best = dist;
            along = Clamp01(q.x / radius);
        }
    }
    return best;
}

void PaintFlower(Canvas& canvas, const Flower& f, std::uint32_t seed) {
    const float px = canvas.pixel();
    canvas.Region(Box::Around(f.centre, f.radius * 1.05f), [&](V2 p, Rgb& c) {
        // Back petals, then a smaller ring turned half a petal, then the core.
        for (int layer = 0; layer < 2; ++layer) {
            const float radius = layer == 0 ? f.radius : f.radius * 0.68f;
            // With 5 petals the front ring turns by 36 degrees, so its petals sit over the gaps of
            // the back ring.
            const float turn = f.turn + (layer == 0 ? 0.0f : kPi / static_cast<float>(f.petals));
            float along = 0.0f;
            const float d = PetalDistance(f, p, radius, turn, along);
            // Turns distance into antialiased cover over one pixel: the outline itself gets 0.5, a
            // quarter pixel inside gets 0.75, and half a pixel outside gets nothing.
            const float coverage = Clamp01(0.5f - d / px);
            if (coverage <= 0.0f) continue;
            Rgb petal = Mix(f.inner, f.outer, std::pow(along, 0.8f)) * (layer == 0 ? 0.88f : 1.0f);
            const float veins = Noise(along * 9.0f, std::atan2(p.y - f.centre.y, p.x - f.centre.x) * 14.0f, seed);
            petal = petal * (0.92f + 0.1f * veins);
            // A darker rim where one petal lies over another.
            petal = Mix(petal, petal * 0.6f, Smoothstep(-radius * 0.08f, 0.0f, d));
            c = Mix(c, petal, coverage);
        }
        const float r = Length(p - f.centre);
        const float coreRadius = f.radius * 0.2f;
        const float coverage = Clamp01(0.5f - (r - coreRadius) / px);
        if (coverage > 0.0f) {
            const float seeds = Noise((p.x - f.centre.x) / coreRadius * 4.0f, (p.y - f.centre.y) / coreRadius * 4.0f, seed + 1u);
            // Domes the core by dimming it from 1.15 in the middle to 0.75 at its rim.
            const Rgb core = f.core * (0.7f + 0.3f * seeds) * (1.15f - 0.4f * r / coreRadius);
            c = Mix(c, core, coverage);
        }
    });
}

// The top must have the smaller y, since both the box and the shading take it as the upper end.
// The colour brightens from 0.8 at the top to 1.2 at the bottom.
void PaintStem(Canvas& canvas, V2 top, V2 bottom, float width, Rgb colour) {
    canvas.Fill({{std::min(top.x, bottom.x) - width, top.y - width}, {std::max(top.x, bottom.x) + width, bottom.y + width}},
                [&](V2 p) { return SdSegment(p, top, bottom) - width; },
                [&](V2 p) { return colour * (0.8f + 0.4f * Clamp01((p.y - top.y) / std::max(bottom.y - top.y, 0.001f))); });
}

void Meadow(Canvas& canvas) {
    const std::uint32_t seed = 701u;
    canvas.Shade([&](V2 p, Rgb& c) {
        // The skyline is a function of x alone, and the sky and the grass both measure from it, so
        // they meet without a gap.
        const float hill = 0.36f + 0.04f * std::sin(p.x * 5.0f + 0.6f) + 0.02f * Fbm(p.x * 4.0f, 0.0f, seed, 3);
        if (p.y < hill) {
            c = Mix(Rgb::Hex(0x3A7BD0), Rgb::Hex(0xCFE9F7), p.y / hill) * (0.9f + 0.2f * p.x);
            const float cloud = Smoothstep(-0.1f, 0.45f, Fbm(p.x * 3.0f, p.y * 7.0f, seed + 1u, 6));
            c = Mix(c, Rgb::Hex(0xFFFFFF), cloud * 0.8f);
        } else {
            const float depth = Clamp01((p.y - hill) / (1.0f - hill));
            c = Mix(Rgb::Hex(0x9CC65A), Rgb::Hex(0x2E6B2A), std::pow(depth, 0.7f));
            // The x frequency falls from 380 at the skyline to 80 at the bottom edge, so blades
            // look broader close to the viewer.
            const float grass = Noise(p.x * (80.0f + 300.0f * (1.0f - depth)), p.y * 12.0f, seed + 2u);
            c = c * (0.85f + 0.25f * grass) * (0.9f + 0.2f * Fbm(p.x * 6.0f, p.y * 6.0f, seed + 3u, 3));
        }
    });
    // Each row holds the inner petal, outer petal and core colours, in that order.
    constexpr std::array<std::array<Rgb, 3>, 5> kKinds{{
        {Rgb::Hex(0x9E1B1B), Rgb::Hex(0xF0422E), Rgb::Hex(0x1A1414)},
        {Rgb::Hex(0xE89B0C), Rgb::Hex(0xFFD84A), Rgb::Hex(0x8A4B12)},
        {Rgb::Hex(0xE7E2EE), Rgb::Hex(0xFFFFFF), Rgb::Hex(0xF2B821)},
        {Rgb::Hex(0x5A2C8C), Rgb::Hex(0xB28AE6), Rgb::Hex(0xF4E27A)},
        {Rgb::Hex(0xC2336E), Rgb::Hex(0xF58AB8), Rgb::Hex(0xFFE08A)},
    }};
    Sequence random(seed + 4u);
    std::vector<Flower> flowers;
    for (int i = 0; i < 260; ++i) {
        // The power below 1 moves flowers towards the viewer: a draw of 0.5 gives y = 0.36 + 0.574
        // * 0.7, about 0.76, instead of 0.71. Values above 1 put a flower's centre below the
        // picture, with only its upper part showing.
        const float y = 0.36f + std::pow(random.Next(), 0.8f) * 0.7f;
        const auto& kind = kKinds[static_cast<std::size_t>(random.Int(0, 5))];
        // Size grows with nearness, from 0.008 at y = 0.36 to about 0.068 at y = 1.06 for a
        // middling factor of 1.
        const float radius = 0.008f + (y - 0.36f) * 0.085f * random.Range(0.7f, 1.2f);
        flowers.push_back({{random.Range(-0.03f, 1.03f), y}, radius, random.Int(5, 9), random.Range(0.24f, 0.36f),
                           random.Range(0.0f, kTau), kind[0], kind[1], kind[2], false});
    }
    // A larger y is nearer to the viewer, so sorting paints far flowers first and lets near ones
    // cover them.
    std::sort(flowers.begin(), flowers.end(), [](const Flower& a, const Flower& b) { return a.centre.y < b.centre.y; });
    for (std::size_t i = 0; i < flowers.size(); ++i) {
        const Flower& f = flowers[i];
        // Stem and bloom are painted together per flower, so a near stem also passes in front of
        // the blooms behind it.
        PaintStem(canvas, f.centre, f.centre + V2{f.radius * 0.3f, f.radius * 6.0f}, f.radius * 0.09f, Rgb::Hex(0x2F6B25));
        PaintFlower(canvas, f, seed + static_cast<std::uint32_t>(i));
    }
}

void Blossom(Canvas& canvas) {
    const std::uint32_t seed = 801u;
    canvas.Shade([&](V2 p, Rgb& c) {
        c = Mix(Rgb::Hex(0x5FA8E8), Rgb::Hex(0xF9D8E4), Clamp01(p.y * 1.1f));
        c = c * (0.9f + 0.12f * Fbm(p.x * 2.0f, p.y * 2.0f, seed, 4));
    });
    Sequence random(seed + 1u);
    // Out-of-focus blossom behind the branches.
    for (int i = 0; i < 70; ++i) {
        const V2 centre{random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f)};
        const float radius = random.Range(0.02f, 0.07f);
        const Rgb tint = Mix(Rgb::Hex(0xFFFFFF), Rgb::Hex(0xF7A8C4), random.Next());
        canvas.Region(Box::Around(centre, radius), [&](V2 p, Rgb& c) {
            const float d = Length(p - centre) / radius;
            // Flat out to 85% of the radius, then fading to nothing at the rim, like a lens blur
            // disc.
            c = Screen(c, tint * (0.35f * Smoothstep(1.0f, 0.85f, d)));
        });
    }
    struct Branch {
        V2 from, to;
        float width;
    };
    std::vector<Branch> branches;
    // Held in a std::function because the lambda has to call itself. Each call adds one segment
    // before testing the depth, so depth 0 still leaves a twig, and depth 5 yields 63 segments.
    std::function<void(V2, float, float, float, int)> grow = [&](V2 at, float angle, float length, float width, int depth) {
        const V2 end = at + V2{std::cos(angle), std::sin(angle)} * length;
        branches.push_back({at, end, width});
        if (depth == 0) return;
        grow(end, angle + random.Range(-0.5f, -0.15f), length * random.Range(0.62f, 0.78f), width * 0.68f, depth - 1);
        grow(end, angle + random.Range(0.15f, 0.5f), length * random.Range(0.6f, 0.75f), width * 0.68f, depth - 1);
    };
    // The trunks start outside the picture so their cut ends don't show. As y runs downwards, a
    // negative angle points up.
    grow({-0.05f, 0.78f}, -0.45f, 0.34f, 0.022f, 5);
    grow({1.05f, 0.2f}, kPi + 0.35f, 0.26f, 0.016f, 4);
    grow({0.35f, 1.05f}, -1.25f, 0.22f, 0.014f, 4);
    for (const Branch& b : branches) {
        canvas.Fill({{std::min(b.from.x, b.to.x) - b.width, std::min(b.from.y, b.to.y) - b.width},
                     {std::max(b.from.x, b.to.x) + b.width, std::max(b.from.y, b.to.y) + b.width}},
                    [&](V2 p) { return SdSegment(p, b.from, b.to) - b.width; },
                    [&](V2 p) {
                        const float bark = Noise(p.x * 120.0f, p.y * 120.0f, seed + 2u);
                        return Rgb::Hex(0x4A2C2A) * (0.75f + 0.3f * bark);
                    });
    }
    int n = 0;
    for (const Branch& b : branches) {
        // Thick wood stays bare. The first tree thins from 0.022 to 0.015 to 0.0102, so its
        // blossom begins at the third level.
        if (b.width > 0.012f) continue;
        // A twig 0.0102 wide gets 3 + 5 = 8 blossoms, and thinner ones fewer.
        const int count = 3 + static_cast<int>(b.width * 500.0f);
        for (int i = 0; i < count; ++i) {
            const V2 at = b.from + (b.to - b.from) * random.Next() + V2{random.Range(-0.02f, 0.02f), random.Range(-0.02f, 0.02f)};
            const float pink = random.Next();
            // The counter n runs on across branches, giving each blossom its own vein pattern.
            PaintFlower(canvas, {at, random.Range(0.018f, 0.032f), 5, random.Range(0.3f, 0.38f), random.Range(0.0f, kTau),
                                 Mix(Rgb::Hex(0xE46A95), Rgb::Hex(0xF7B8CF), pink), Mix(Rgb::Hex(0xFCE4EE), Rgb::Hex(0xFFFFFF), pink),
                                 Rgb::Hex(0xB8325E), false},
                        seed + static_cast<std::uint32_t>(n++));
        }
    }
}

void Lilies(Canvas& canvas) {
    const std::uint32_t seed = 901u;
    canvas.Shade([&](V2 p, Rgb& c) {
        const float ripple = Fbm(p.x * 6.0f, p.y * 10.0f, seed, 5);
        // Noise changes sign along thin winding lines, and its absolute value is near zero there,
        // which is where the light is added.
        const float caustic = std::abs(Noise(p.x * 14.0f + ripple, p.y * 14.0f, seed + 1u));
        c = Mix(Rgb::Hex(0x0F4A52), Rgb::Hex(0x072A33), Clamp01(p.y * 0.6f + 0.3f * ripple));
        c = c + Rgb::Hex(0x2A8A8A) * (0.25f * Smoothstep(0.12f, 0.0f, caustic));
    });
    Sequence random(seed + 2u);
    std::vector<V2> pads;
    for (int i = 0; i < 34; ++i) {
        const V2 centre{random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f)};
        const float radius = random.Range(0.06f, 0.12f);
        const float notch = random.Range(0.0f, kTau);
        pads.push_back(centre);
        canvas.Fill(Box::Around(centre, radius),
                    [&](V2 p) {
                        // The pad's notch: a narrow wedge from the centre out.
                        const V2 a = centre + V2{std::cos(notch - 0.25f), std::sin(notch - 0.25f)} * (radius * 1.3f);
                        // The wedge reaches 1.3 radii out, so its far side lies about 1.26 radii
                        // from the centre and the cut runs clear through the rim.
                        const V2 b = centre + V2{std::cos(notch + 0.25f), std::sin(notch + 0.25f)} * (radius * 1.3f);
                        // The larger of the disc's distance and the negated triangle's keeps what
                        // is in the disc but not in the wedge.
                        return std::max(SdCircle(p - centre, radius), -SdTriangle(p, centre, a, b));
                    },
                    [&](V2 p) {
                        const V2 d = p - centre;
                        const float r = Length(d) / radius;
                        // The sine crosses zero 18 times around the leaf, and each crossing
                        // becomes a dark vein.
                        const float veins = std::abs(std::sin(std::atan2(d.y, d.x) * 9.0f));
                        Rgb leaf = Mix(Rgb::Hex(0x6FB84A), Rgb::Hex(0x2F7A34), r);
                        leaf = leaf * (0.85f + 0.15f * Smoothstep(0.0f, 0.15f, veins)) * (0.9f + 0.2f * Noise(p.x * 60.0f, p.y * 60.0f, seed + 3u));
                        return Mix(leaf, leaf * 0.6f, Smoothstep(0.9f, 1.0f, r));
                    });
    }
    // Flowers wait until all pads are down, so no later pad can cover one. Every third pad gets a
    // bloom, 12 in all, alternating between the two kinds because i steps through even and odd
    // values.
    for (std::size_t i = 0; i < pads.size(); i += 3) {
        const bool lotus = i % 2 == 0;
        PaintFlower(canvas, {pads[i] + V2{0.01f, -0.01f}, lotus ? 0.07f : 0.05f, lotus ? 9 : 12, lotus ? 0.2f : 0.17f,
                             random.Range(0.0f, kTau), lotus ? Rgb::Hex(0xF7D6E2) : Rgb::Hex(0xFFF8E8),
                             lotus ? Rgb::Hex(0xE0508A) : Rgb::Hex(0xF2E6F0), Rgb::Hex(0xF6C33A), true},
                    seed + static_cast<std::uint32_t>(i));
    }
}

}  // namespace

// Any remainder other than 0 or 1, including the negative ones of a negative variant, paints the
// lilies.
void PaintFlowers(Canvas& canvas, int variant) {
    switch (variant % 3) {
        case 0:
            Meadow(canvas);
            break;
        case 1:
            Blossom(canvas);
            break;
        default:
            Lilies(canvas);
            break;
    }
}

}  // namespace art
