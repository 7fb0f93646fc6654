#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Clips the drawing and the hit testing of the object's descendants to its rectangle
// (the box around it when rotated).
class RectMask : public Component {};

}  // namespace engine
