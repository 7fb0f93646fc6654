#pragma once

#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/math/Color.h"

namespace engine {

// A white rounded rectangle with smooth edges whose borders are the corners, for sliced
// images: drawn at any size it keeps round corners of `radius` canvas units (at border
// scale 1). A square drawn at twice the radius is a disc.
std::shared_ptr<Sprite> MakeRoundedRectSprite(int radius);

// An opaque vertical gradient, `top` at the top row; meant to be stretched over a rectangle.
std::shared_ptr<Sprite> MakeVerticalGradientSprite(Color top, Color bottom, int height = 256);

}  // namespace engine
