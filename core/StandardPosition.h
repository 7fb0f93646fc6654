#pragma once

#include "engine/math/Vector2.h"

namespace core {

// Centre of cell (column, row) in the game area of n blocks of width w, row 0 at the
// bottom. No range check: the wrap-around display uses the slots just off the board.
constexpr engine::Vector2 StandardPosition(int n, float w, int column, int row) {
    const float origin = -static_cast<float>(n) * w / 2.0f;
    return {origin + (static_cast<float>(column) + 0.5f) * w, origin + (static_cast<float>(row) + 0.5f) * w};
}

}  // namespace core
