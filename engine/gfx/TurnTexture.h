#pragma once

#include <memory>

#include "engine/gfx/Texture.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// A turned picture as upright pixels, to be blended at (left, bottom).
struct TurnedPicture {
    std::shared_ptr<Texture> texture;  // RGBA32; null when it covers no pixel
    int left = 0;
    int bottom = 0;
};

// The `source` rectangle of `texture` (a plain rectangle of the tint without one) drawn
// `size` pixels large (a negative side mirrors), centred on `center` and turned `degrees`
// counter-clockwise, in pixel coordinates with y up. Sampled bilinearly inside the source
// rectangle, its edges fading out over the pixel beyond them, so turned edges come out
// smooth and the turned pieces of a sliced picture meet without a seam.
TurnedPicture TurnTexture(const Texture* texture, const Rect& source, Vector2 center, Vector2 size, float degrees,
                          Color tint);

}  // namespace engine
