#pragma once

#include <functional>

#include "engine/scene/World.h"
#include "engine/ui/DrawList.h"

namespace engine {

// Visits every active object under the active canvases, in drawing order: canvases by
// sorting order (equal orders in hierarchy order), each subtree parents first. The
// context gives the object's placement on the screen and the clip of its masks.
void ForEachCanvasObject(const World& world, Vector2 screenSize,
                         const std::function<void(GameObject&, const DrawContext&)>& visit);

}  // namespace engine
