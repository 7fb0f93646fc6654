#pragma once

#include <cstdint>
#include <string>

namespace core {

// One line move as the history records it.
struct Move {
    std::int32_t mIndex = 0;   // any list index inside the moved line
    std::int32_t mDir = 0;     // 1 = row (Enum_Horizontal), 2 = column (Enum_Verticle)
    std::int32_t mOffset = 0;  // positive: right for rows, up for columns

    // "7,1,-2;"
    std::string ToMoveString() const;

    bool operator==(const Move&) const = default;
};

}  // namespace core
