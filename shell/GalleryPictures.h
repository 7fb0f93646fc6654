#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Result.h"
#include "engine/gfx/Texture.h"

// The files of the player's imported pictures: in the large folder each picture, in the
// small folder its 100 × 100 PNG thumbnail, both named by the picture's number.
namespace shell {

inline constexpr int kThumbnailSide = 100;

// The centred square of a picture: the board cuts square blocks.
std::shared_ptr<engine::Texture> CentredSquare(const engine::Texture& picture);

// Writes the thumbnail of `picture` (its centred square, scaled down) as `path`, whole or not at all.
engine::Status WriteThumbnail(const engine::Texture& picture, const std::string& path);

// The number a picture file of the game is named by ("1", "64"); none for any other name
// ("01", "x", "notes.txt"), which the game never made.
std::optional<int> PictureNumber(std::string_view name);

// Whether the folder is the data folder or lies inside it once every link is resolved.
bool IsInsideDataFolder(const std::string& folder);

}  // namespace shell
