#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// The stored shapes that dotnet/NrbfCompat.cs writes and checks, with the same values.
namespace compat {

struct Case {
    std::string file;
    // Our stream for the values; empty for lists whose item array the formatter
    // sized beyond what growing one item at a time gives (read only).
    std::function<std::vector<std::uint8_t>()> encode;
    // Decodes a stream and says what differs from the values; empty when all match.
    std::function<std::string(std::span<const std::uint8_t>)> check;
};

const std::vector<Case>& Cases();

}  // namespace compat
