#pragma once

#include <cstdint>
#include <string>

#include "core/BlockMoveDirection.h"

namespace core {

// One line move as the history records it.
struct Move {
    std::int32_t mIndex = 0;                                  // any list index inside the moved line
    BlockMoveDirection mDir = BlockMoveDirection::Enum_None;  // stored as its 32-bit value
    std::int32_t mOffset = 0;                                 // positive: right for rows, up for columns

    // "7,1,-2;"
    std::string ToMoveString() const;

    bool operator==(const Move&) const = default;
};

}  // namespace core
