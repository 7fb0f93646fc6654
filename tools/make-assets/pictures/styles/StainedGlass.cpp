#include <array>

#include "tools/make-assets/pictures/Noise.h"
#include "tools/make-assets/pictures/Styles.h"
#include "tools/make-assets/pictures/Voronoi.h"

// Stained glass: coloured panes of mottled glass held by rounded lead cames, lit
// from behind. One rose window and two free compositions of panes around flowing curves.
namespace art {
namespace {

struct GlassLook {
    std::array<Rgb, 6> panes;
    Rgb light;
    V2 lightAt;
    std::uint32_t seed;
};

constexpr std::array<GlassLook, 3> kLooks{{
    {{Rgb::Hex(0x1F4FA8), Rgb::Hex(0xC2243A), Rgb::Hex(0xE8A628), Rgb::Hex(0x2E8C5A), Rgb::Hex(0x6B2F9E),
      Rgb::Hex(0x2A9FC9)},
     Rgb::Hex(0xFFF2D0), {0.5f, 0.5f}, 11u},
    {{Rgb::Hex(0xD9482B), Rgb::Hex(0xF2A531), Rgb::Hex(0xF5D36B), Rgb::Hex(0x9C2A4A), Rgb::Hex(0x4F8A3C),
      Rgb::Hex(0xE87A3E)},
     Rgb::Hex(0xFFF0C8), {0.3f, 0.25f}, 22u},
    {{Rgb::Hex(0x0F6E8C), Rgb::Hex(0x2AA7A0), Rgb::Hex(0x3B4FB8), Rgb::Hex(0x79C7E3), Rgb::Hex(0x6ABF69),
      Rgb::Hex(0xC8E6F0)},
     Rgb::Hex(0xE8FBFF), {0.72f, 0.3f}, 33u},
}};

struct Pane {
    std::uint32_t id;  // picks the glass colour
    float edge;        // distance to the lead around the pane
};

// The rose window: rings of petals and arches around a centre disc, free panes outside.
Pane RosePane(V2 p, std::uint32_t seed) {
    const V2 d = p - V2{0.5f, 0.5f};
    const float r = Length(d);
    const float angle = std::atan2(d.y, d.x) + kPi;
    constexpr std::array<float, 5> kRings{0.0f, 0.085f, 0.2f, 0.32f, 0.455f};
    constexpr std::array<int, 4> kSectors{1, 8, 16, 24};
    if (r < kRings[4]) {
        std::size_t ring = 0;
        while (ring + 1 < kRings.size() - 1 && r >= kRings[ring + 1]) ++ring;
        const float sectors = static_cast<float>(kSectors[ring]);
        const float span = kTau / sectors;
        const float at = angle / span;
        const int sector = static_cast<int>(std::floor(at)) % kSectors[ring];
        const float across = ring == 0 ? 1e9f : r * span * std::min(at - std::floor(at), std::ceil(at) - at);
        float edge = std::min({across, r - kRings[ring], kRings[ring + 1] - r});
        // A round petal inside every sector of the outer rings.
        if (ring >= 2) {
            const float mid = (std::floor(at) + 0.5f) * span - kPi;
            const float centreR = (kRings[ring] + kRings[ring + 1]) * 0.5f;
            const V2 centre{0.5f + std::cos(mid) * centreR, 0.5f + std::sin(mid) * centreR};
            const float radius = std::min(centreR * span * 0.36f, (kRings[ring + 1] - kRings[ring]) * 0.32f);
            const float petal = std::abs(SdCircle(p - centre, radius));
            if (petal < edge) {
                return {static_cast<std::uint32_t>(ring * 97 + static_cast<std::size_t>(sector) * 3 + 1) +
                            (SdCircle(p - centre, radius) < 0.0f ? 5000u : 0u),
                        petal};
            }
            return {static_cast<std::uint32_t>(ring * 97 + static_cast<std::size_t>(sector) * 3) +
                        (SdCircle(p - centre, radius) < 0.0f ? 5000u : 0u),
                    edge};
        }
        return {static_cast<std::uint32_t>(ring * 97 + static_cast<std::size_t>(sector) * 3), edge};
    }
    const VoronoiCell cell = Voronoi(p * 13.0f, seed);
    return {Hash(cell.x, cell.y, seed) | 1u, std::min(cell.edge / 13.0f, r - kRings[4])};
}

// Free composition: panes cut further by a few sweeping curves.
Pane FreePane(V2 p, std::uint32_t seed, int variant) {
    const float scale = variant == 1 ? 9.0f : 11.0f;
    const VoronoiCell cell = Voronoi(p * scale, seed);
    float edge = cell.edge / scale;
    std::uint32_t id = Hash(cell.x, cell.y, seed);
    Sequence random(seed + 5u);
    for (int i = 0; i < 5; ++i) {
        const V2 centre{random.Range(-0.2f, 1.2f), random.Range(-0.2f, 1.2f)};
        const float radius = random.Range(0.25f, 0.7f);
        const float wobble = random.Range(0.01f, 0.04f);
        const float distance = Length(p - centre) - radius + wobble * std::sin(p.x * 11.0f + p.y * 7.0f + static_cast<float>(i));
        edge = std::min(edge, std::abs(distance));
        if (distance < 0.0f) id = Hash(id + static_cast<std::uint32_t>(i) * 7u + 1u);
    }
    return {id, edge};
}

}  // namespace

void PaintStainedGlass(Canvas& canvas, int variant) {
    const GlassLook& look = kLooks[static_cast<std::size_t>(variant) % kLooks.size()];
    const float px = canvas.pixel();
    canvas.Shade([&](V2 p, Rgb& c) {
        const Pane pane = variant == 0 ? RosePane(p, look.seed) : FreePane(p, look.seed, variant);
        const std::uint32_t h = Hash(pane.id * 2654435761u + look.seed);
        Rgb glass = look.panes[h % look.panes.size()];
        glass = glass * (0.8f + 0.35f * static_cast<float>((h >> 8) & 255u) / 255.0f);
        // The hue drifts across the window, so mirrored panes never look alike.
        glass = Mix(glass, glass * Rgb{1.1f + 0.2f * p.x, 1.0f, 1.15f - 0.25f * p.y}, 0.6f);
        // Mottled, slightly streaky glass, brighter in the middle of each pane.
        const float mottle = Fbm(p.x * 20.0f, p.y * 26.0f, look.seed + 3u, 5);
        const float streak = Noise(p.x * 4.0f + mottle, p.y * 90.0f, look.seed + 4u);
        glass = glass * (0.78f + 0.3f * mottle + 0.06f * streak + 0.25f * Smoothstep(0.0f, 0.05f, pane.edge));
        const float glow = std::exp(-Length(p - look.lightAt) * 2.4f);
        glass = Screen(glass, look.light * (0.45f * glow));
        // Lead: dark rounded cames with a soft highlight along their middle.
        const float half = 0.0042f;
        const float lead = Clamp01((half - pane.edge) / px + 0.5f);
        const float ridge = Clamp01(1.0f - pane.edge / half);
        const Rgb came = Mix(Rgb::Hex(0x15161C), Rgb::Hex(0x5A5E6A), ridge * ridge * 0.8f);
        c = Mix(glass, came, lead);
    });
}

}  // namespace art
