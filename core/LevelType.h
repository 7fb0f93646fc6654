#pragma once

namespace core {

// A grid size: the value is the side length N. The campaign uses 3x3 to 6x6; practice
// mode all of them.
enum class LevelType {
    Enum_None = 0,
    Enum_3x3 = 3,
    Enum_4x4 = 4,
    Enum_5x5 = 5,
    Enum_6x6 = 6,
    Enum_7x7 = 7,
    Enum_8x8 = 8,
    Enum_9x9 = 9,
};

}  // namespace core
