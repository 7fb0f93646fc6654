/*
 * Measures the signed distance from a point to a triangle, using the nearest point on each edge.
 */
#include "tools/make-assets/pictures/Paint.h"

namespace art {

float SdTriangle(V2 p, V2 a, V2 b, V2 c) {
    const V2 e0 = b - a, e1 = c - b, e2 = a - c;
    const V2 v0 = p - a, v1 = p - b, v2 = p - c;
    // Divides by the squared edge length, so the corners must differ.
    auto closest = [](V2 v, V2 e) { return v - e * Clamp01(Dot(v, e) / Dot(e, e)); };
    const V2 pq0 = closest(v0, e0), pq1 = closest(v1, e1), pq2 = closest(v2, e2);
    // The winding sign makes all three side tests positive inside, whichever way the corners run.
    const float s = (e0.x * e2.y - e0.y * e2.x) > 0.0f ? 1.0f : -1.0f;
    const float d0 = Dot(pq0, pq0), d1 = Dot(pq1, pq1), d2 = Dot(pq2, pq2);
    const float c0 = s * (v0.x * e0.y - v0.y * e0.x);
    const float c1 = s * (v1.x * e1.y - v1.y * e1.x);
    const float c2 = s * (v2.x * e2.y - v2.y * e2.x);
    const float d = std::sqrt(std::min({d0, d1, d2}));
    return std::min({c0, c1, c2}) < 0.0f ? d : -d;
}

}  // namespace art
