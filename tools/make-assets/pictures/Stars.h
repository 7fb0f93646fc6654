#pragma once

#include <cstdint>

#include "tools/make-assets/pictures/Paint.h"

namespace art {

// Brightness 0..1 of a star field at p: `cells` lattice squares across, a star in
// `chance` of them, each a soft point a pixel or two wide whatever the picture size.
float Stars(V2 p, float cells, float chance, std::uint32_t seed, float pixel);

}  // namespace art
