#pragma once

#include <memory>
#include <string>

#include "engine/base/Result.h"
#include "engine/gfx/Texture.h"

// The files of the player's imported pictures: each a full-size picture and a 100 × 100
// PNG thumbnail, stored under the same number.
namespace gallery {

inline constexpr int kThumbnailSide = 100;

// Moves a file; where a rename cannot cross file systems, copies it and removes the source.
engine::Status MoveFile(const std::string& from, const std::string& to);
// The centred square of the picture: the board cuts square blocks.
std::shared_ptr<engine::Texture> CentredSquare(const engine::Texture& picture);
// Stores a picked picture as `large` and its thumbnail as `small`. A square picture is
// moved as it is; any other is stored as its centred square, encoded as PNG, and the
// picked file removed. A file that does not decode is left where it is and nothing is
// written.
engine::Status StorePicture(const std::string& picked, const std::string& large, const std::string& small);

}  // namespace gallery
