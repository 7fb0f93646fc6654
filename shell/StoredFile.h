#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/StoredRecords.h"

// Loading and saving the files that hold the player's data, with one policy for all of
// them. A damaged file is reported to the log and kept beside the original (PATH.bad,
// the earlier ones as PATH.bad.2 … PATH.bad.5), so that the caller's default takes its
// place without losing the evidence. A file that cannot be read, or that is damaged but
// cannot be set aside, is never written over: the caller goes on with its defaults in
// memory, and saves resume once the file is missing, readable or movable again.
namespace shell {

enum class StoredFileStatus {
    Missing,      // no file: the default applies and may be saved
    Loaded,
    Damaged,      // set aside: the default applies and may be saved
    Unavailable,  // kept where it is: the default applies in memory only
};

// How many damaged copies of one file are kept; the oldest goes first.
inline constexpr int kKeptDamagedCopies = 5;

template <class T>
struct StoredFile {
    StoredFileStatus status = StoredFileStatus::Missing;
    std::optional<T> value;  // set when Loaded
};

struct StoredBytes {
    StoredFileStatus status = StoredFileStatus::Missing;
    std::vector<std::uint8_t> bytes;  // the content when Loaded
};

// The file's bytes. What is not a regular file (a folder, a pipe, a huge file) is damaged.
StoredBytes ReadStoredBytes(const std::string& path);

// For a file whose content is damaged: logs the reason and sets the file aside.
// Damaged when that worked, Unavailable when the file had to stay in place.
StoredFileStatus SetDamagedFileAside(const std::string& path, const std::string& reason);

template <class T>
StoredFile<T> LoadStoredFile(const std::string& path, engine::Result<T> (*decode)(std::span<const std::uint8_t>)) {
    StoredBytes read = ReadStoredBytes(path);
    if (read.status != StoredFileStatus::Loaded) return {read.status, std::nullopt};
    engine::Result<T> decoded = decode(read.bytes);
    if (!decoded) return {SetDamagedFileAside(path, decoded.error()), std::nullopt};
    return {StoredFileStatus::Loaded, std::move(decoded).value()};
}

// Replaces the file whole (atomically), creating its folder when missing; false, with
// a log line, when that fails or when the file must not be written over yet.
bool SaveStoredFile(const std::string& path, std::span<const std::uint8_t> bytes);
bool SaveStoredFile(const std::string& path, std::string_view text);

// Told once for every file that becomes unavailable (the game shows a developer toast).
void SetUnavailableFileNotice(std::function<void(const std::string& message)> notice);
// Forgets which files are held, as at the start of a process.
void ForgetUnavailableFiles();

}  // namespace shell
