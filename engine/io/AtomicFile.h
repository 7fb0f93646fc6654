#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WriteResult {
    bool ok = false;
    std::string error;  // empty when ok
    explicit operator bool() const { return ok; }
};

// Replaces the whole file or nothing: the bytes go to a temporary file in the same
// folder, which is flushed, synced and renamed over the target. On any failure the
// temporary file is removed and the previous content stays as it was.
WriteResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
WriteResult WriteFileAtomically(const std::string& path, std::string_view text);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);

}  // namespace engine
