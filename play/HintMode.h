#pragma once

#include <cstdint>

// The hint strategies; only Enum_Smart, Enum_Precisely, Enum_QuiklyColByCol and Enum_Fewest
// have a solver.
enum class HintMode : std::int32_t {
    Enum_QuiklyColByCol = 1,
    Enum_QuiklyRowByRow = 2,
    Enum_Smart = 3,
    Enum_RowByRowDownToUp = 4,
    Enum_RowByRowUpToDown = 5,
    Enum_ColByColLeftToRight = 6,
    Enum_ColByColRightToLeft = 7,
    Enum_Precisely = 8,
    Enum_None = 9,
    Enum_Fewest = 10,  // fewest moves
};
