#pragma once

#include <cstdint>
#include <ostream>
#include <span>

namespace tools {

// Prints one of the game's data files as readable text: a binary object stream as
// its object tree followed by what the game reads from it, an XML document pretty
// printed. Returns false, after saying what is wrong on `out`, for a damaged file.
bool DumpData(std::span<const std::uint8_t> bytes, std::ostream& out);

}  // namespace tools
