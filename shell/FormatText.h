#pragma once

#include <string>
#include <string_view>
#include <vector>

// Fills the placeholders "{0}", "{1}", … of a localised text with values; a placeholder
// without a value, and any other brace, stays as written.
std::string FormatText(std::string_view format, const std::vector<std::string>& values);
