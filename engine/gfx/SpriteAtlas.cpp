/*
 * Keeps sprites in insertion order with a map from name to index, and answers lookups with renamed
 * copies that share the page texture.
 */
#include "engine/gfx/SpriteAtlas.h"

namespace engine {

bool SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    // emplace stores the size before push_back, which is the index this sprite gets.
    if (!sprite || !byName_.emplace(sprite->name(), sprites_.size()).second) return false;
    sprites_.push_back(std::move(sprite));
    return true;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    const auto found = byName_.find(std::string(spriteName));
    if (found == byName_.end()) return nullptr;
    const Sprite& original = *sprites_[found->second];
    auto copy = Sprite::Create(original.texture(), original.rect(), original.pivot(), original.name() + "(Clone)");
    copy->SetBorder(original.border());
    return copy;
}

}  // namespace engine
