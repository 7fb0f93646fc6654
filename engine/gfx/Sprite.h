#pragma once

#include <memory>
#include <string>

#include "engine/gfx/Texture.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// Edges of a sprite that keep their size when the sprite is stretched (nine-slice), in pixels.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    constexpr bool empty() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// A rectangle of a texture (pixels, origin bottom-left) with a pivot in 0..1 of that rectangle.
class Sprite {
public:
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, std::string name = {});

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, std::string name = {});
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {});

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    const SpriteBorder& border() const { return border_; }
    void SetBorder(SpriteBorder border) { border_ = border; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The text form that log lines use: "name (Sprite)".
    std::string ToString() const { return name_ + " (Sprite)"; }

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    std::string name_;
    SpriteBorder border_;
};

}  // namespace engine
