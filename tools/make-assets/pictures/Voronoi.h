#pragma once

#include <cstdint>

#include "tools/make-assets/pictures/Paint.h"

namespace art {

struct VoronoiCell {
    int x = 0;  // lattice cell of the nearest seed, its identity
    int y = 0;
    V2 seed;     // the nearest seed, in the caller's units
    float edge;  // distance to the nearest cell border, in the caller's units
};

// Cells around jittered seeds, one per unit lattice square; jitter 0..1.
VoronoiCell Voronoi(V2 p, std::uint32_t seed, float jitter = 0.85f);

}  // namespace art
