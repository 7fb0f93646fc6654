#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/io/nrbf/Model.h"

namespace engine::nrbf {

// Deepest chain of objects (inline or by reference) a stream may hold.
constexpr int kMaxDepth = 64;

struct ReadResult {
    std::optional<Document> document;
    std::string error;  // empty when the stream was read; else what is wrong and at which byte
    explicit operator bool() const { return document.has_value(); }
};

// Reads one whole stream. Every count and length is checked against the bytes that
// remain, so memory stays proportional to the input; a stream with a dangling
// reference, a reference cycle, nesting beyond kMaxDepth or bytes after its end
// record is refused.
ReadResult Read(std::span<const std::uint8_t> bytes);

}  // namespace engine::nrbf
