/*
 * Turns a pointer position into a fraction of the object's own width for onScrub.
 */
#include "screens/replay/ReplayScrubber.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"

void ReplayScrubber::Tell(const engine::PointerEventData& data) {
    if (!onScrub) return;
    const engine::Rect rect = engine::LocalRectOf(*gameObject());
    const engine::Vector2 at = engine::ScreenToLocal(*gameObject(), data.position);
    if (rect.width <= 0.0f) return;
    // With a left edge of -400 and a width of 800, x = 200 gives 0.75; a drag past an end stays at
    // 0 or 1.
    onScrub(std::clamp((at.x - rect.x) / rect.width, 0.0f, 1.0f));
}
