#pragma once

#include "engine/gfx/Texture.h"

namespace art {

// The campaign's level pictures, numbered from 1.
int LevelPictureCount();
// Level picture `number` as an RGB24 square texture of side `size`. The same number
// and size always give the same pixels; a number out of range falls back to 1.
engine::Texture GenerateLevelPicture(int number, int size);

}  // namespace art
