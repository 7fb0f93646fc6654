/*
 * Finds which jittered seed lies nearest a point, and how far that point is from the border of the
 * seed's cell. SeedOf rebuilds a seed from its square's coordinates alone, so both passes see the
 * same points without storing them. The second pass has to follow the first, because borders are
 * measured from the winning seed.
 */
#include "tools/make-assets/pictures/Voronoi.h"

#include <cmath>

#include "tools/make-assets/pictures/Noise.h"

namespace art {
namespace {

V2 SeedOf(int x, int y, std::uint32_t seed, float jitter) {
    // At jitter 0.85 a seed strays at most 0.425 from the middle of its square, so it stays inside
    // it.
    return {static_cast<float>(x) + 0.5f + (Hash01(x, y, seed) - 0.5f) * jitter,
            static_cast<float>(y) + 0.5f + (Hash01(x, y, seed + 1u) - 0.5f) * jitter};
}

}  // namespace

VoronoiCell Voronoi(V2 p, std::uint32_t seed, float jitter) {
    const int cx = static_cast<int>(std::floor(p.x));
    const int cy = static_cast<int>(std::floor(p.y));
    VoronoiCell best;
    float bestDistance = 1e9f;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const V2 s = SeedOf(cx + dx, cy + dy, seed, jitter);
            const V2 d = s - p;
            const float distance = Dot(d, d);
            if (distance < bestDistance) {
                bestDistance = distance;
                best.x = cx + dx;
                best.y = cy + dy;
                best.seed = s;
            }
        }
    }
    // The border lies halfway to a neighbour seed, across the line joining the two.
    best.edge = 1e9f;
    // Centred on the winner's square, which may not be the one holding p.
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int nx = best.x + dx;
            const int ny = best.y + dy;
            if (nx == best.x && ny == best.y) continue;
            const V2 s = SeedOf(nx, ny, seed, jitter);
            const V2 between = s - best.seed;
            const float length = Length(between);
            // Coinciding seeds have no line between them, and the division below would blow up.
            if (length < 1e-6f) continue;
            const V2 middle = (s + best.seed) * 0.5f;
            best.edge = std::min(best.edge, Dot(middle - p, between * (1.0f / length)));
        }
    }
    return best;
}

}  // namespace art
