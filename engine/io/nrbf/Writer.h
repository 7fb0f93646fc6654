#pragma once

#include <cstdint>
#include <vector>

#include "engine/io/nrbf/Model.h"

namespace engine::nrbf {

// Writes the graph from its root the way the .NET binary formatter does: object ids
// handed out from 1 in the order objects are first met, referenced objects after the
// one that refers to them, a library record before its first use, repeated classes
// by id, runs of null array elements batched. The document's own ids are not kept.
std::vector<std::uint8_t> Write(const Document& document);

}  // namespace engine::nrbf
