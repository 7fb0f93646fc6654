#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/base/Result.h"
#include "engine/io/nrbf/Model.h"

namespace engine::nrbf {

// Deepest chain of objects (inline or by reference) a stream may hold.
constexpr int kMaxDepth = 64;

// Reads one whole stream. Every count and length is checked against the bytes that
// remain, so memory stays proportional to the input; a stream with a dangling
// reference, a reference cycle, nesting beyond kMaxDepth or bytes after its end
// record is refused; the error names the byte where reading stopped.
Result<Document> Read(std::span<const std::uint8_t> bytes);

}  // namespace engine::nrbf
