#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/gfx/Sprite.h"

namespace engine {

// Named sprites on one or more shared page textures.
class SpriteAtlas {
public:
    explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    // False when the name is taken already; the first sprite of a name stays.
    bool Add(std::shared_ptr<Sprite> sprite);

    // A copy of the named sprite, named "NAME(Clone)", that the caller owns and may drop
    // (the pages stay with the atlas); null when the atlas has no such sprite.
    std::shared_ptr<Sprite> GetSprite(std::string_view spriteName) const;
    // The atlas's own sprites in the order they were added.
    const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }

private:
    std::string name_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
    std::unordered_map<std::string, std::size_t> byName_;
};

}  // namespace engine
