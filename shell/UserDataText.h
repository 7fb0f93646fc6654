#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Result.h"

// The text forms of values in the user data document.
namespace user_data_text {

// Numbers with white space around them allowed; 0 when the text does not parse.
int ParseInt32(std::string_view text);
float ParseFloat(std::string_view text);
engine::Result<std::int64_t> ParseInt64(std::string_view text);
// The number the text names, however large, NaN and infinities included, for range
// checks; an error when it is not a number at all.
engine::Result<double> ParseWideNumber(std::string_view text);
// True exactly for "1" once surrounding white space is removed.
bool ParseBool(std::string_view text);
// The shortest text that reads back as the same float ("0.2").
std::string FormatFloat(float value);

}  // namespace user_data_text
