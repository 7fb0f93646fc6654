#pragma once

#include <charconv>
#include <string_view>

// A block object's name is its home index in decimal; -1 for any other name.
inline int HomeIndexOfName(std::string_view name) {
    int value = -1;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data(), end, value);
    return error == std::errc() && stop == end && value >= 0 ? value : -1;
}
