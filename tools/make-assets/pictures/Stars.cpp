/*
 * Computes star brightness at a point from hashes of its grid cell, so no star list is stored.
 */
#include "tools/make-assets/pictures/Stars.h"

#include <cmath>

#include "tools/make-assets/pictures/Noise.h"

namespace art {

float Stars(V2 p, float cells, float chance, std::uint32_t seed, float pixel) {
    const int cx = static_cast<int>(std::floor(p.x * cells));
    const int cy = static_cast<int>(std::floor(p.y * cells));
    if (Hash01(cx, cy, seed) >= chance) return 0.0f;
    // Centres keep 0.2 of a cell from its borders, because neighbouring cells are not searched and
    // glow stops there.
    const V2 centre{(static_cast<float>(cx) + 0.2f + 0.6f * Hash01(cx, cy, seed + 1u)) / cells,
                    (static_cast<float>(cy) + 0.2f + 0.6f * Hash01(cx, cy, seed + 2u)) / cells};
    const float bright = Hash01(cx, cy, seed + 3u);
    const float magnitude = 0.35f + 0.65f * bright * bright;
    // Squaring makes big, bright stars rare.
    const float radius = std::max(pixel, 1.0f / 1080.0f) * (0.7f + 1.6f * bright * bright);
    const float d = Length(p - centre) / radius;
    return magnitude * (std::exp(-d * d) + 0.12f * std::exp(-d * 0.6f));
}

}  // namespace art
