#pragma once

#include <cstdint>

namespace core {

// Which kind of line a move shifts. The values are the ones the stored move records hold.
enum class BlockMoveDirection : std::int32_t {
    Enum_None = 0,
    Enum_Horizontal = 1,  // a row moves
    Enum_Verticle = 2,    // a column moves
};

}  // namespace core
