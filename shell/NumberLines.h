#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace shell {

// One line of a small stored record: whole numbers with one space between them.
struct NumberLine {
    int number = 0;  // counted from 1, empty lines included
    std::string_view text;
    std::vector<std::int32_t> values;  // empty when the line is anything else
};

// The text's lines that are not empty, as the star and daily records write them.
std::vector<NumberLine> ReadNumberLines(std::string_view text);

}  // namespace shell
