/*
 * Walks the object trees under the enabled canvases depth first and hands each active object to a
 * callback with its transform, rectangle and clip. The canvas roots are collected and sorted
 * first, then each level derives its context from its parent's. The context is passed by value, so
 * a mask's clip reaches its descendants but not its siblings.
 */
#include "engine/ui/CanvasTraversal.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

void Visit(GameObject& object, const Affine& parentToScreen, const Rect& parentRect, DrawContext context,
           const std::function<void(GameObject&, const DrawContext&)>& visit) {
    if (!object.activeSelf() || object.IsDestroyed()) return;
    const RectTransform& own = object.rect();
    context.toScreen = parentToScreen * LocalToParent(own, parentRect);
    context.rect = LocalRect(own, parentRect.size());
    // The root of the area scale: scaling by 2 and 8 has determinant 16 and gives 4. A mirrored
    // transform has a negative determinant, hence fabs.
    context.pixelScale = std::sqrt(std::fabs(context.toScreen.Determinant()));
    visit(object, context);
    // Applied after the visit, so a mask clips its children but not its own object; nested masks
    // narrow the clip further.
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->enabled()) {
        const Rect area = context.toScreen.Bounds(context.rect);
        context.clip = context.clipped ? Intersect(context.clip, area) : area;
        context.clipped = true;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        Visit(*object.GetChild(i), context.toScreen, context.rect, context, visit);
    }
}

}  // namespace

void ForEachCanvasObject(const World& world, Vector2 screenSize,
                         const std::function<void(GameObject&, const DrawContext&)>& visit) {
    std::vector<std::pair<int, GameObject*>> canvases;
    for (const auto& root : world.roots()) {
        const Canvas* canvas = root->GetComponent<Canvas>();
        if (canvas != nullptr && canvas->enabled() && root->activeSelf())
            canvases.emplace_back(canvas->sortingOrder, root.get());
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& p, const auto& q) { return p.first < q.first; });
    DrawContext context;
    context.screen = {0.0f, 0.0f, screenSize.x, screenSize.y};
    for (const auto& [order, root] : canvases) Visit(*root, {}, {}, context, visit);
}

}  // namespace engine
