#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"

namespace engine {

// Replaces the whole file or nothing: the bytes go to a temporary file in the same
// folder, which is flushed, synced and renamed over the target. On any failure the
// temporary file is removed and the previous content stays as it was.
Status WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
Status WriteFileAtomically(const std::string& path, std::string_view text);

// Appends `line` and a newline to the file in one write, flushed and synced, so a crash
// leaves either the whole line or none of it. A new or empty file gets `header` first;
// a file whose last line was cut short gets a newline first, so the cut line stays as
// it was and the new one starts on its own line. An append that fails half way (a full
// disk) is cut back to the previous length. Only a regular file is appended to.
Status AppendWholeLine(const std::string& path, std::string_view header, std::string_view line);

// Runs after every file replaced or appended to: a browser copies its data folder to lasting storage there.
void SetAfterAtomicWrite(std::function<void(const std::string& path)> hook);

// Removes one file, or a symbolic link itself (never what it points to, never a folder);
// a file already gone is no error.
Status RemoveFile(const std::string& path);

// Fault injection for tests: runs before each step of a whole-file write ("create",
// "write", "sync", "rename") and of RemoveFile ("remove"), with the target's path. A hook
// that returns false makes that step fail as a full disk would; one that ends the process
// there shows what a crash at that step leaves behind.
using FileStepHook = std::function<bool(std::string_view step, const std::string& path)>;
void SetFileStepHook(FileStepHook hook);
// Why a write failed, in the terms a player can act on.
enum class WriteCause {
    None,        // written
    DiskFull,    // no space left, or a quota reached
    ReadOnly,    // the file system is mounted read-only
    NotAllowed,  // no permission to write there
    Other,       // an I/O error, a missing folder, a file too large...
};
WriteCause WriteCauseOf(int error);

// Told the outcome of every whole-file write and line append, written or not, so that
// one place can tell the player when saves fail.
void SetWriteOutcome(std::function<void(const std::string& path, WriteCause cause)> listener);
// While one lives, this thread's writes are not told to that listener: for writes whose
// caller reports them itself (an export into a folder the player chose).
class UntoldWrites {
public:
    UntoldWrites();
    ~UntoldWrites();
    UntoldWrites(const UntoldWrites&) = delete;
    UntoldWrites& operator=(const UntoldWrites&) = delete;
};

// Removes what interrupted atomic writes left in the folder and the folders below it
// (".NAME.tmp-XXXXXX"); only while no other process may be writing there.
void RemoveStaleTemporaryFiles(const std::string& folder);

// No file the game reads comes near this; anything larger is not one of its files.
inline constexpr std::uint64_t kMaxWholeFileBytes = 64ull << 20;

struct FileRead {
    enum class Failure {
        None,
        Missing,     // nothing at the path (a dangling symbolic link included)
        CannotRead,  // something is there but cannot be opened or read: permissions, I/O, a link loop
        NotAFile,    // a folder, pipe, device, or larger than the limit: not one of the game's files
    };
    Failure failure = Failure::None;
    std::string error;  // empty when read; else what is wrong ("is a folder"), for a line that names the path
    explicit operator bool() const { return failure == Failure::None; }
};

// Reads a whole regular file (following symbolic links) of at most kMaxWholeFileBytes.
// Never blocks on a pipe and never sizes a buffer from what a special file reports.
FileRead ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);
// The same, but pipes and terminals are read to their end too: a script given as
// /dev/stdin or <(...). A named pipe that nobody writes to reads as empty.
FileRead ReadWholeInput(const std::string& path, std::vector<std::uint8_t>& bytes);

}  // namespace engine
