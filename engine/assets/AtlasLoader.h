#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetBundle.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/tasks/BackgroundJob.h"

namespace engine {

// Builds an atlas from an atlas file already opened as a bundle; null (and an error
// line) when its sprite table or a page is damaged or a sprite lies outside its page.
std::shared_ptr<SpriteAtlas> LoadSpriteAtlas(AssetBundle& file, std::string atlasName);
// The atlas of that name from the built-in resources folder.
std::shared_ptr<SpriteAtlas> LoadSpriteAtlas(std::string_view atlasName);
// The same, decoded on a worker thread; poll it once per frame.
BackgroundJob<std::shared_ptr<SpriteAtlas>> LoadSpriteAtlasAsync(std::string atlasName);

}  // namespace engine
