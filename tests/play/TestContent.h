#pragma once

#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/gfx/Texture.h"

// Small stand-ins for the game's content, so board tests know every pixel.
namespace test_content {

inline constexpr int kMarkWidth = 40;
inline constexpr int kMarkHeight = 20;

// Each mark "A1" … "I9" a flat colour that tells its column and row apart.
engine::Color MarkColor(int column, int row);
// The marks on one page, 40 x 20 each; `skip` is left out.
engine::SpriteAtlas MarkAtlas(const std::string& skip = {});
// A large-picture bundle whose picture "1" is `side` pixels square, RGB.
std::shared_ptr<engine::AssetBundle> LevelBundle(int side);
// The main atlas as far as the overlay button needs it: "on" and "off".
std::shared_ptr<engine::SpriteAtlas> ButtonAtlas();

}  // namespace test_content
