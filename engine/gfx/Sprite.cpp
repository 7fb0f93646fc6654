/*
 * Creates sprites as a rectangle on a shared texture. FromTexture goes through Create, which owns
 * the single construction step.
 */
#include "engine/gfx/Sprite.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, std::string name)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), name_(std::move(name)) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, std::string name) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, std::move(name));
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
    // The size is read before the texture is moved away, and the texture must not be null here.
    const Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Create(std::move(texture), whole, {0.5f, 0.5f}, std::move(name));
}

}  // namespace engine
