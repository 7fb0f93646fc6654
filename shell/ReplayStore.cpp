/*
 * Keeps replays as one file each and reads them back by name. StoreReplay turns the time of the
 * solve into a file name, saves under the first free number and then trims the folder, so the new
 * file counts towards the limit. LoadReplay accepts names of that same shape. The folder is the
 * only index; no list is held in memory.
 */
#include "shell/ReplayStore.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

#include "engine/base/ParseNumber.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "shell/GameConstValue.h"
#include "shell/StoredFile.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSuffix = ".replay";
// Solves within one second of each other; more is not play.
constexpr int kMostInOneSecond = 9;

// The replays the game wrote, oldest first: their names sort by time.
std::vector<std::string> StoredNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code forms do not throw: a missing folder gives no names, and an error midway ends
    // the list with those found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        // The type is that of the entry itself, so a link with a fitting name is neither counted
        // nor removed.
        if (IsReplayFileName(name) && it->symlink_status(typeError).type() == fs::file_type::regular) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

void RemoveOldest(const std::string& folder) {
    const std::vector<std::string> names = StoredNames(folder);
    // 203 names give a surplus of 3, the first three in sorted order. Below the limit an unsigned
    // subtraction would wrap, hence the comparison.
    const std::size_t surplus = names.size() > kKeptReplays ? names.size() - kKeptReplays : 0;
    for (std::size_t k = 0; k < surplus; ++k) {
        if (engine::Status removed = engine::RemoveFile(engine::JoinPath(folder, names[k])); !removed) {
            engine::Log::Error("replays: an old replay stays: " + removed.error());
        }
    }
}

}  // namespace

std::string ReplaysFolderPath() {
    return engine::JoinPath(GameConstValue::GetGameFolderLocally(), kReplaysFolderName);
}

std::optional<std::string> StoreReplay(const core::Replay& replay, std::string_view when) {
    std::string stamp;
    for (const char c : when) {
        // "2026-12-24T11:48:09Z" becomes "20261224T114809Z".
        if (c != '-' && c != ':') stamp += c;
    }
    const std::string folder = ReplaysFolderPath();
    for (int k = 1; k <= kMostInOneSecond; ++k) {
        const std::string name = stamp + "-" + std::to_string(k) + std::string(kSuffix);
        // A time of another shape fits with no number at all, so the loop ends in the log line
        // below.
        if (!IsReplayFileName(name)) break;
        const std::string path = engine::JoinPath(folder, name);
        std::error_code error;
        // A dangling link or a failed lookup counts as occupied too, and the next number is tried.
        if (fs::symlink_status(path, error).type() != fs::file_type::not_found) continue;
        if (!SaveStoredFile(path, FormatReplay(replay))) return std::nullopt;
        RemoveOldest(folder);
        return name;
    }
    engine::Log::Error("replays: no replay name is free for the solve of " + std::string(when));
    return std::nullopt;
}

engine::Result<core::Replay> LoadReplay(std::string_view name) {
    if (!IsReplayFileName(name)) return engine::Error{engine::Quoted(name) + " is not the name of a replay"};
    const std::string path = engine::JoinPath(ReplaysFolderPath(), name);
    StoredBytes read = ReadStoredBytes(path);
    if (read.status == StoredFileStatus::Missing) return engine::Error{path + " is not there"};
    if (read.status != StoredFileStatus::Loaded) return engine::Error{path + " cannot be read"};
    engine::Result<core::Replay> replay = DecodeReplay(read.bytes);
    // Only content that fails to decode sets the file aside; one that cannot be read stays. The
    // reason is used here before the move below takes it away.
    if (!replay) SetDamagedFileAside(path, replay.error());
    return std::move(replay).Within(path);
}

}  // namespace shell
