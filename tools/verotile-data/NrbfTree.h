#pragma once

#include <cstdint>
#include <ostream>
#include <span>

#include "engine/io/nrbf/Model.h"

namespace tools {

// The object tree of a stream from its root, one member or element a line.
void PrintTree(const engine::nrbf::Document& document, std::ostream& out);

// What the game reads from the stream, when its root is one of the stored shapes;
// false (with the reason) when it is such a shape but damaged, true otherwise.
bool PrintStoredShape(const engine::nrbf::Document& document, std::span<const std::uint8_t> bytes,
                      std::ostream& out);

}  // namespace tools
