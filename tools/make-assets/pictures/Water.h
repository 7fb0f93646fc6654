#pragma once

#include <cstdint>

#include "tools/make-assets/pictures/Canvas.h"

namespace art {

struct WaterLook {
    Rgb tint;
    float tintAmount = 0.3f;    // how much of the water's own colour shows through
    float glitterX = 0.5f;      // the column under the sun or moon
    Rgb glitter{1.0f, 0.9f, 0.7f};
    float glitterAmount = 0.0f;
    std::uint32_t seed = 1;
};

// Mirrors everything above the horizon into the rows below it, broken up by ripples,
// so the water carries the detail of the scene it reflects.
void PaintWater(Canvas& canvas, float horizon, const WaterLook& look);

}  // namespace art
