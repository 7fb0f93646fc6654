/*
 * Turns a rectangle in an object's own space into a screen quad with centre, size and angle, or
 * drops it when nothing would show.
 */
#include "engine/ui/DrawList.h"

#include <cmath>

namespace engine {

void DrawContext::Add(DrawList& out, const Rect& local, const std::shared_ptr<Texture>& texture,
                      const Rect& source, Color color) const {
    if (local.width <= 0.0f || local.height <= 0.0f || color.a <= 0.0f) return;
    // Whatever lies wholly outside the screen or the mask costs nothing.
    const Rect bounds = toScreen.Bounds(local);
    const Rect visible = Intersect(bounds, clipped ? Intersect(clip, screen) : screen);
    if (visible.width <= 0.0f || visible.height <= 0.0f) return;

    DrawItem item;
    item.texture = texture;
    item.textureVersion = texture ? texture->version() : 0;
    item.source = source;
    item.center = toScreen.Apply(local.center());
    const Vector2 xAxis = toScreen.ApplyLinear({local.width, 0.0f});
    const Vector2 yAxis = toScreen.ApplyLinear({0.0f, local.height});
    const bool mirrored = toScreen.Determinant() < 0.0f;
    // A rotation cannot express a mirror image, so the flip goes into the height. Scaling x by -1
    // turns the x axis to 180 degrees; together with the negative height this leaves the quad
    // flipped left to right only.
    item.size = {xAxis.Length(), mirrored ? -yAxis.Length() : yAxis.Length()};
    item.angle = std::atan2(xAxis.y, xAxis.x) * 180.0f / 3.14159265358979f;
    if (std::fabs(item.angle) < 1e-3f) item.angle = 0.0f;
    item.color = color;
    item.clipped = clipped;
    item.clip = clip;
    out.push_back(std::move(item));
}

}  // namespace engine
