#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Affine.h"

namespace engine {

// One textured or solid quad in screen pixels (origin bottom-left, y up), in drawing order.
struct DrawItem {
    std::shared_ptr<Texture> texture;  // null: a solid rectangle of `color`
    std::uint64_t textureVersion = 0;
    Rect source;         // texture pixels, origin bottom-left
    Vector2 center;      // screen pixels
    Vector2 size;        // before rotation; a negative side is mirrored
    float angle = 0.0f;  // degrees, counter-clockwise
    Color color = Color::White();
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped

    bool operator==(const DrawItem& other) const {
        return texture == other.texture && textureVersion == other.textureVersion && source == other.source &&
               center == other.center && size == other.size && angle == other.angle && color == other.color &&
               clipped == other.clipped && (!clipped || clip == other.clip);
    }
};

using DrawList = std::vector<DrawItem>;

// What a graphic needs to put itself on the screen.
struct DrawContext {
    Affine toScreen;  // own space to screen pixels
    Rect rect;        // own rectangle, own space
    bool clipped = false;
    Rect clip;                // screen pixels
    Rect screen;              // the whole screen, for culling
    float pixelScale = 1.0f;  // screen pixels per own unit

    // Adds the part `local` of the own space showing `source` of the texture (or a solid colour).
    void Add(DrawList& out, const Rect& local, const std::shared_ptr<Texture>& texture, const Rect& source,
             Color color) const;
};

}  // namespace engine
