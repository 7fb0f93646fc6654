#include "tools/make-assets/pictures/Water.h"

#include "tools/make-assets/pictures/Noise.h"

namespace art {

void PaintWater(Canvas& canvas, float horizon, const WaterLook& look) {
    const int firstRow = static_cast<int>(horizon * static_cast<float>(canvas.size()));
    // Reads stay clear of the rows being written, including the bilinear neighbour.
    const float lowestRead = (static_cast<float>(firstRow) - 1.5f) * canvas.pixel();
    canvas.ShadeRows(firstRow, canvas.size(), [&](V2 p, Rgb& c) {
        const float below = std::max(p.y - horizon, 0.0f);
        const float depth = below / (1.0f - horizon);
        // Waves get longer and stronger towards the viewer.
        const float waveY = p.y * (90.0f + 40.0f * (1.0f - depth)) / (0.35f + depth);
        const float wave = Noise(p.x * 7.0f, waveY, look.seed);
        const float swell = Fbm(p.x * 3.0f, p.y * 14.0f, look.seed + 7u, 3);
        const V2 mirrored{p.x + (0.004f + 0.02f * depth) * wave,
                          horizon - below * 0.62f + (0.002f + 0.012f * depth) * swell};
        Rgb reflected = canvas.Sample({mirrored.x, std::min(mirrored.y, lowestRead)});
        reflected = Mix(reflected * 0.82f, look.tint, look.tintAmount * (0.35f + 0.65f * depth));
        // The reflection is squashed and broken into broad bright and dark swells, so
        // no stretch of water repeats the sky above it or its neighbour.
        const float swells = Fbm(p.x * 3.2f, p.y * 7.0f, look.seed + 17u, 3);
        reflected = reflected * (0.9f + 0.55f * swells) + look.tint * (0.25f * Clamp01(-swells));
        // Light catching the crests of small ripples.
        const float crest = Noise(p.x * 26.0f, p.y * 420.0f / (0.4f + depth), look.seed + 13u);
        reflected = reflected * (0.93f + 0.14f * crest);
        if (look.glitterAmount > 0.0f) {
            const float column = std::exp(-std::abs(p.x - look.glitterX) / (0.02f + 0.14f * depth));
            const float sparkle = Smoothstep(0.35f, 0.8f, Noise(p.x * 90.0f, p.y * 700.0f, look.seed + 29u));
            reflected = reflected + look.glitter * (column * sparkle * look.glitterAmount);
        }
        // A dark seam where the water meets the far shore.
        const float seam = std::exp(-below * 260.0f);
        c = Mix(reflected, reflected * 0.7f, seam * 0.5f);
    });
}

}  // namespace art
