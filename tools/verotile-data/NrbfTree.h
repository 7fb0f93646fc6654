#pragma once

#include <cstdint>
#include <ostream>
#include <span>

#include "engine/io/nrbf/Model.h"
#include "shell/StoredFileKind.h"

namespace tools {

// The object tree of a stream from its root, one member or element a line.
void PrintTree(const engine::nrbf::Document& document, std::ostream& out);

// The kind of file whose shape the stream's root has; Unknown for any other root.
shell::StoredFileKind KindOfRoot(const engine::nrbf::Document& document);

// What the game reads from a file of that kind, decoded as the game decodes it; false
// (with the reason) when the game would reject it, true otherwise.
bool PrintStoredShape(shell::StoredFileKind kind, std::span<const std::uint8_t> bytes, std::ostream& out);

}  // namespace tools
