#pragma once

#include <memory>

#include "engine/gfx/Sprite.h"

class GameLogicBase;

// The whole picture the board's blocks were cut from, exactly the part they cover; null
// while the preview has no picture.
std::shared_ptr<engine::Sprite> WholePicture(const GameLogicBase& c);
