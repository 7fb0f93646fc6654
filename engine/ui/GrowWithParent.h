#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

// Grows its object uniformly where the parent has grown past the size it was laid out for:
// the scale is the largest at which it still fits both ways, never below 1 nor above
// `maxScale`, and its position from the anchors scales with it, so its place in the parent
// stays the same. With `fillHeight` its own height then takes what the parent has more, in
// its own units, for children anchored to its top and bottom to move apart; `fillWidth`
// likewise. The UI system runs it before the grids.
class GrowWithParent : public Component {
public:
    Vector2 laidOutFor{1080.0f, 1920.0f};  // the parent's size the object was placed for
    Vector2 position;                      // its anchored position at scale 1
    Vector2 size{100.0f, 100.0f};          // its size at scale 1
    float maxScale = 2.0f;
    bool fillHeight = false;
    bool fillWidth = false;
    float widest = 0.0f;  // with fillWidth, the widest it gets in its own units (0: no limit)

    float ScaleFor(Vector2 parentSize) const;
    void Arrange();
};

}  // namespace engine
