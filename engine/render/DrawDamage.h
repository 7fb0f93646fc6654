#pragma once

#include <vector>

#include "engine/ui/DrawList.h"

namespace engine {

// A box of whole screen pixels, origin bottom-left: columns [left, right), rows [bottom, top).
struct PixelBox {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;

    bool empty() const { return right <= left || top <= bottom; }
    long long area() const { return empty() ? 0 : static_cast<long long>(right - left) * (top - bottom); }
    bool operator==(const PixelBox&) const = default;
};

// The pixels an item may touch, smooth edges and its clip included; empty when none.
PixelBox ItemBounds(const DrawItem& item, int width, int height);

// Where a frame drawn from `after` may differ from the one drawn from `before` on a screen
// of that size: the boxes of the items that came, went or changed, merged into a few that
// do not overlap. Whole when the items both share are drawn in another order, or when
// redrawing in parts would cost about as much as redrawing everything.
struct Damage {
    bool whole = false;
    std::vector<PixelBox> areas;
};
Damage FindDamage(const DrawList& before, const DrawList& after, int width, int height);

}  // namespace engine
