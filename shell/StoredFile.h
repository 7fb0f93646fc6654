#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shell/StoredRecords.h"

// Loading and saving the files that hold stored records, with one policy for all of
// them: a damaged file is reported to the log and kept beside the original as
// PATH.bad, so that the caller's default takes its place without losing the evidence.
namespace shell {

enum class StoredFileStatus { Missing, Loaded, Damaged };

template <class T>
struct StoredFile {
    StoredFileStatus status = StoredFileStatus::Missing;
    std::optional<T> value;  // set when Loaded
};

namespace detail {
// The file's bytes; nullopt when there is no such file. Damaged when it exists but cannot be read.
std::optional<std::vector<std::uint8_t>> ReadStoredBytes(const std::string& path, bool& damaged);
void KeepDamaged(const std::string& path, const std::string& reason);
}  // namespace detail

template <class T>
StoredFile<T> LoadStoredFile(const std::string& path, Decoded<T> (*decode)(std::span<const std::uint8_t>)) {
    bool damaged = false;
    const std::optional<std::vector<std::uint8_t>> bytes = detail::ReadStoredBytes(path, damaged);
    if (!bytes) return {damaged ? StoredFileStatus::Damaged : StoredFileStatus::Missing, std::nullopt};
    Decoded<T> decoded = decode(*bytes);
    if (!decoded) {
        detail::KeepDamaged(path, decoded.error);
        return {StoredFileStatus::Damaged, std::nullopt};
    }
    return {StoredFileStatus::Loaded, std::move(decoded.value)};
}

// Moves a damaged file aside as PATH.bad, with a log line; false when it stays in place,
// in which case nothing may be written over it.
bool KeepDamagedFile(const std::string& path);

// Replaces the file whole (atomically), creating its folder when missing; false, with
// a log line, when that fails.
bool SaveStoredFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace shell
