#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/TexturePacker.h"

// An atlas file is a bundle: one image entry per page and one atlas entry, "sprites",
// a text table with a line per sprite:
//   name <TAB> page entry <TAB> x y width height <TAB> pivot x y <TAB> border left bottom right top
// (pixels, origin at the page's bottom-left corner; numbers separated by spaces).
namespace engine {

inline constexpr std::string_view kAtlasTableEntry = "sprites";

struct AtlasSpriteRecord {
    std::string name;
    std::string page;
    PixelRect rect;
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    bool operator==(const AtlasSpriteRecord&) const = default;
};

std::string FormatAtlasTable(std::span<const AtlasSpriteRecord> records);
// The error names the first malformed line.
Result<std::vector<AtlasSpriteRecord>> ParseAtlasTable(std::string_view text);

}  // namespace engine
