#include "engine/ui/ClosesOnBack.h"

#include "engine/scene/Ref.h"
#include "engine/ui/CanvasTraversal.h"

namespace engine {

bool CloseTopmostOnBack(const World& world, Vector2 screenSize) {
    Ref<ClosesOnBack> topmost;
    ForEachCanvasObject(world, screenSize, [&topmost](GameObject& object, const DrawContext&) {
        if (auto* panel = object.GetComponent<ClosesOnBack>(); panel != nullptr && panel->enabled()) topmost = panel;
    });
    ClosesOnBack* panel = topmost.get();
    if (panel == nullptr) return false;
    // A copy: closing may destroy the panel and its handler with it.
    if (const std::function<void()> close = panel->close) close();
    return true;
}

}  // namespace engine
