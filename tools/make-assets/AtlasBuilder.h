#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/make-assets/PictureEncoding.h"

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace tools {

struct AtlasItem {
    std::string name;
    std::shared_ptr<engine::Texture> picture;
    engine::SpriteBorder border;
};

// Packs the items, in their order, onto as few pages of at most 2048 pixels a side as
// the packer manages, with a transparent pixel around each sprite so that filtering
// never picks up a neighbour, and writes the atlas file. False, with the reason logged,
// when a picture is too large for a page or the file cannot be written.
bool WriteAtlas(const std::vector<AtlasItem>& items, engine::TextureFormat pageFormat, const std::string& path,
                PictureEncoding encoding = PictureEncoding::Png);

}  // namespace tools
