/*
 * Loads and saves whole files so that content the game could not load is not overwritten. A
 * damaged file is renamed to a numbered .bad copy; one that cannot be read or moved is put on
 * hold, in a table shared by the process. Each save asks that table first: a path without a hold
 * is written at once, a held one only after its content is gone or set aside. Reading therefore
 * has to come before saving, since it is the reading side that places the holds.
 */
#include "shell/StoredFile.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

// The mutex guards both other members and is not kept during file access or while the notice runs.
struct Held {
    std::mutex mutex;
    std::map<std::string, bool> reported;  // held path → whether a refused save was logged
    std::function<void(const std::string&)> notice;
};

Held& HeldFiles() {
    static Held held;
    return held;
}

void Hold(const std::string& path, const std::string& message) {
    engine::Log::Error(message + "; the game goes on without it and will not write over it");
    // The notice is copied under the lock and called after it, so it may itself save a file or set
    // another notice; under the lock that would deadlock.
    std::function<void(const std::string&)> notice;
    {
        Held& held = HeldFiles();
        std::lock_guard lock(held.mutex);
        // A fresh hold starts unreported, so the next refused save is logged even if an earlier
        // one was.
        held.reported[path] = false;
        notice = held.notice;
    }
    if (notice) notice(message);
}

bool Occupied(const fs::path& path) {
    std::error_code error;
    // symlink_status does not follow links, so a dangling link also takes a place. A path that
    // cannot be examined counts as taken too, as only a definite "not found" frees it.
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

std::string CopyName(const std::string& path, int copy) {
    return copy == 1 ? path + ".bad" : path + ".bad." + std::to_string(copy);
}

// PATH becomes PATH.bad; earlier copies move one number up, the oldest dropped when all
// places are taken. An error text when the file stays where it is.
std::string MoveAside(const std::string& path) {
    // Finds the first gap; copies above it are left alone, so no more files move than needed.
    int free = 1;
    while (free <= kKeptDamagedCopies && Occupied(CopyName(path, free))) ++free;
    std::error_code error;
    if (free > kKeptDamagedCopies) {
        free = kKeptDamagedCopies;
        fs::remove(CopyName(path, free), error);
        if (error) return "cannot drop the oldest copy " + CopyName(path, free) + ": " + error.message();
    }
    // Runs from the gap downwards because a rename may replace its target. With .bad and .bad.2
    // taken and a third place free, .bad.2 becomes .bad.3, then .bad becomes .bad.2, and the file
    // itself takes .bad. If one step fails, the gap moves down and a later try starts from it.
    for (int copy = free; copy > 1; --copy) {
        fs::rename(CopyName(path, copy - 1), CopyName(path, copy), error);
        if (error) return "cannot move " + CopyName(path, copy - 1) + " on: " + error.message();
    }
    fs::rename(path, CopyName(path, 1), error);
    if (error) return "cannot move " + path + " aside: " + error.message();
    return {};
}

// Whether a held file may be written now: it is gone, or it can be read again and its
// content, which this run never loaded, has been set aside.
bool MayReplace(const std::string& path) {
    Held& held = HeldFiles();
    {
        std::lock_guard lock(held.mutex);
        // A path never held, or released since, is written without looking at the disk.
        if (!held.reported.contains(path)) return true;
    }
    std::vector<std::uint8_t> bytes;
    const engine::FileRead read = engine::ReadWholeFile(path, bytes);
    std::string obstacle;
    // Still unreadable means the content cannot be judged, so the file is not moved and the save
    // is refused.
    if (read.failure == engine::FileRead::Failure::CannotRead) {
        obstacle = "it cannot be read: " + read.error;
    } else if (read.failure != engine::FileRead::Failure::Missing) {
        obstacle = MoveAside(path);
        if (obstacle.empty()) engine::Log::Error("the unread " + path + " was kept as " + path + ".bad");
    }
    std::lock_guard lock(held.mutex);
    if (obstacle.empty()) {
        // Dropping the hold makes later saves skip this check, so the file saved next is not
        // itself moved aside.
        held.reported.erase(path);
        engine::Log::Info(path + " can be saved again");
        return true;
    }
    // The flag limits the log to one line per hold, however often the game tries to save.
    if (!held.reported[path]) engine::Log::Error("not saved, " + path + " stays as it is: " + obstacle);
    held.reported[path] = true;
    return false;
}

}  // namespace

StoredBytes ReadStoredBytes(const std::string& path) {
    StoredBytes stored;
    const engine::FileRead read = engine::ReadWholeFile(path, stored.bytes);
    switch (read.failure) {
        case engine::FileRead::Failure::None:
            stored.status = StoredFileStatus::Loaded;
            break;
        case engine::FileRead::Failure::Missing:
            stored.status = StoredFileStatus::Missing;
            break;
        case engine::FileRead::Failure::CannotRead:
            Hold(path, "cannot read " + path + ": " + read.error);
            stored.status = StoredFileStatus::Unavailable;
            break;
        case engine::FileRead::Failure::NotAFile:
            // Something other than a file at the path is handled like damaged content: moved aside
            // if possible, held if not.
            stored.status = SetDamagedFileAside(path, read.error);
            break;
    }
    return stored;
}

// Also the way for callers to reject bytes that were read but do not decode. Damaged means the
// path is free for a new save; Unavailable means the file is still there and is now held.
StoredFileStatus SetDamagedFileAside(const std::string& path, const std::string& reason) {
    engine::Log::Error(path + " is damaged: " + reason);
    if (const std::string error = MoveAside(path); !error.empty()) {
        Hold(path, error);
        return StoredFileStatus::Unavailable;
    }
    engine::Log::Error("the damaged file was kept as " + path + ".bad");
    return StoredFileStatus::Damaged;
}

bool SaveStoredFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (!MayReplace(path)) return false;
    std::error_code error;
    const fs::path folder = fs::path(path).parent_path();
    // A bare file name has no folder to create. A failure here is not reported, as the write that
    // follows then fails with its own message.
    if (!folder.empty()) fs::create_directories(folder, error);
    const engine::Status written = engine::WriteFileAtomically(path, bytes);
    if (!written) engine::Log::Error("cannot write " + path + ": " + written.error());
    return written.ok();
}

bool SaveStoredFile(const std::string& path, std::string_view text) {
    // Only views the text as bytes; the other overload does the checks and the write.
    return SaveStoredFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Replaces the previous notice, and an empty function turns it off. Holds placed earlier are not
// announced again.
void SetUnavailableFileNotice(std::function<void(const std::string& message)> notice) {
    Held& held = HeldFiles();
    std::lock_guard lock(held.mutex);
    held.notice = std::move(notice);
}

void ForgetUnavailableFiles() {
    Held& held = HeldFiles();
    std::lock_guard lock(held.mutex);
    // Ends the holds but keeps the notice; later saves to these paths go ahead without setting the
    // old content aside.
    held.reported.clear();
}

}  // namespace shell
