/*
 * Compares two draw lists and finds the pixels where their pictures may differ. FindDamage looks
 * up each old item among the hashed new ones; the items left without a partner on either side give
 * their ItemBounds boxes, and Merge turns those into a few separate areas. It gives up and answers
 * with the whole screen as soon as the shared items change order, too many boxes pile up, or the
 * merged area grows too large.
 */
#include "engine/render/DrawDamage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {
namespace {

// More boxes cost a pass over the list each; past these the whole screen is cheaper.
constexpr std::size_t kMaxAreas = 6;
// Counts boxes, not items: an item off the screen gives no box. The limit is checked before Merge,
// whose repeated pair loops grow steeply with the number of boxes.
constexpr std::size_t kMaxChangedItems = 96;
// On a 1080 by 1920 screen, more than 1,244,160 damaged pixels mean a whole redraw.
constexpr double kMaxShare = 0.6;
// Smoothing of a turned item's edges reaches this far past its corners.
constexpr int kTurnedPad = 3;

std::size_t Mix(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}
// 0.0f and -0.0f compare equal but differ in their bits, so both hash as 0.0f. Without that, equal
// values could land under different hashes and never be paired.
std::size_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value == 0.0f ? 0.0f : value);
}

std::size_t HashOf(const DrawItem& item) {
    std::size_t h = std::hash<const void*>{}(item.texture.get());
    h = Mix(h, static_cast<std::size_t>(item.textureVersion));
    for (const float value :
         {item.source.x, item.source.y, item.source.width, item.source.height, item.center.x, item.center.y,
          item.size.x, item.size.y, item.angle, item.color.r, item.color.g, item.color.b, item.color.a}) {
        h = Mix(h, Bits(value));
    }
    h = Mix(h, item.clipped ? 1u : 0u);
    // The clip rectangle counts only while it is in use, so leftover values in an unclipped item
    // do not change its hash.
    if (item.clipped) {
        for (const float value : {item.clip.x, item.clip.y, item.clip.width, item.clip.height})
            h = Mix(h, Bits(value));
    }
    return h;
}

// Boxes that do not meet give an inverted or zero-width result, so callers test empty(). Columns
// [0, 4) and [4, 8) give [4, 4): boxes that only touch do not overlap.
PixelBox Intersect(const PixelBox& a, const PixelBox& b) {
    return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right),
            std::min(a.top, b.top)};
}
PixelBox Union(const PixelBox& a, const PixelBox& b) {
    return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
            std::max(a.top, b.top)};
}

// Boxes that overlap become one, and the closest pairs merge until few are left, so that
// every pixel is drawn once.
void Merge(std::vector<PixelBox>& boxes) {
    // One merge per pass, then a fresh start, because a grown box may now overlap one already
    // checked. Each merge removes a box, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < boxes.size() && !merged; ++j) {
                if (Intersect(boxes[i], boxes[j]).empty()) continue;
                boxes[i] = Union(boxes[i], boxes[j]);
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
        if (merged || boxes.size() <= kMaxAreas) continue;
        std::pair<std::size_t, std::size_t> best{0, 1};
        // Negative means no pair yet. The boxes are disjoint here, so real growth is at least
        // zero: two 10 by 10 boxes side by side, 5 apart, grow by 250 - 200 = 50.
        long long growth = -1;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const long long more = Union(boxes[i], boxes[j]).area() - boxes[i].area() - boxes[j].area();
                if (growth < 0 || more < growth) {
                    growth = more;
                    best = {i, j};
                }
            }
        }
        boxes[best.first] = Union(boxes[best.first], boxes[best.second]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(best.second));
        merged = true;
    }
}

}  // namespace

PixelBox ItemBounds(const DrawItem& item, int width, int height) {
    float halfWidth = std::fabs(item.size.x) * 0.5f, halfHeight = std::fabs(item.size.y) * 0.5f;
    int pad = 1;
    if (item.angle != 0.0f) {
        const float turn = item.angle * 3.14159265f / 180.0f;
        const float c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
        // Half extents of the upright box round the turned one: 100 by 20 turned by 90 degrees
        // gives about 10 and 50.
        const float w = halfWidth * c + halfHeight * s, h = halfWidth * s + halfHeight * c;
        halfWidth = w;
        halfHeight = h;
        pad = kTurnedPad;
    }
    // Rounds outwards, then pads: centre 10 and width 5 span 7.5 to 12.5, which become columns [6,
    // 14).
    PixelBox box{static_cast<int>(std::floor(item.center.x - halfWidth)) - pad,
                 static_cast<int>(std::floor(item.center.y - halfHeight)) - pad,
                 static_cast<int>(std::ceil(item.center.x + halfWidth)) + pad,
                 static_cast<int>(std::ceil(item.center.y + halfHeight)) + pad};
    if (item.clipped) {
        box = Intersect(box, {static_cast<int>(std::floor(item.clip.x)) - 1,
                              static_cast<int>(std::floor(item.clip.y)) - 1,
                              static_cast<int>(std::ceil(item.clip.xMax())) + 1,
                              static_cast<int>(std::ceil(item.clip.yMax())) + 1});
    }
    box = Intersect(box, {0, 0, width, height});
    return box.empty() ? PixelBox{} : box;
}

Damage FindDamage(const DrawList& before, const DrawList& after, int width, int height) {
    const Damage whole{true, {{0, 0, width, height}}};
    // Each item of `after` that `before` had too, matched in order among equal ones.
    std::vector<std::pair<std::size_t, std::size_t>> hashes;
    hashes.reserve(after.size());
    for (std::size_t i = 0; i < after.size(); ++i) hashes.emplace_back(HashOf(after[i]), i);
    std::sort(hashes.begin(), hashes.end());
    std::vector<bool> kept(after.size(), false);
    std::vector<PixelBox> boxes;
    const auto changed = [&](const DrawItem& item) {
        if (const PixelBox box = ItemBounds(item, width, height); !box.empty()) boxes.push_back(box);
        return boxes.size() <= kMaxChangedItems;
    };
    std::size_t lastMatch = 0;
    bool first = true;
    for (const DrawItem& item : before) {
        const std::size_t h = HashOf(item);
        auto at = std::lower_bound(hashes.begin(), hashes.end(), std::pair<std::size_t, std::size_t>{h, 0});
        // The hash only narrows the search and equality decides, so a collision cannot pair
        // different items. Skipping kept ones pairs duplicates one to one: of three equal old
        // items and two new ones, the third old one counts as changed.
        for (; at != hashes.end() && at->first == h; ++at) {
            if (!kept[at->second] && after[at->second] == item) break;
        }
        if (at == hashes.end() || at->first != h) {
            if (!changed(item)) return whole;
            continue;
        }
        // A shared item drawn earlier than one it followed: what lies under what has changed.
        if (!first && at->second < lastMatch) return whole;
        kept[at->second] = true;
        lastMatch = at->second;
        first = false;
    }
    // An item that moved adds two boxes, its old place in the loop above and its new one here.
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (!kept[i] && !changed(after[i])) return whole;
    }
    Merge(boxes);
    long long area = 0;
    for (const PixelBox& box : boxes) area += box.area();
    if (static_cast<double>(area) > kMaxShare * static_cast<double>(width) * static_cast<double>(height))
        return whole;
    return {false, std::move(boxes)};
}

}  // namespace engine
