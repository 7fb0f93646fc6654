/*
 * Writes a move as text: cell 4's column up by one gives "4,2,1;".
 */
#include "core/Move.h"

namespace core {

std::string Move::ToMoveString() const {
    return std::to_string(mIndex) + "," + std::to_string(static_cast<std::int32_t>(mDir)) + "," + std::to_string(mOffset) + ";";
}

}  // namespace core
