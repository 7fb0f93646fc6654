#pragma once

#include <cstdint>

#include "engine/gfx/Texture.h"

// A 30-bit hash of a picture's size and colours, so that a puzzle code can name an
// imported picture: the same picture gives the same hash on any machine, whatever its
// pixel format.
std::uint32_t PictureHash(const engine::Texture& picture);
