#pragma once

#include <string_view>

#include "engine/base/ParseNumber.h"

// A block object's name is its home index in decimal; -1 for any other name.
inline int HomeIndexOfName(std::string_view name) {
    const int value = engine::ParseInt<int>(name).value_or(-1);
    return value >= 0 ? value : -1;
}
