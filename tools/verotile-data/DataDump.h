#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>

namespace tools {

// Prints one of the game's data files as readable text: a binary object stream as
// its object tree followed by what the game reads from it, an XML document pretty
// printed. A file the game knows by its name is judged by the game's own reader, so
// the verdict is the game's; other files by their content. Returns false, after
// saying what is wrong on `out`, for a damaged file.
bool DumpData(const std::string& path, std::span<const std::uint8_t> bytes, std::ostream& out);

}  // namespace tools
