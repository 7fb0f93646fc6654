/*
 * Replaces, appends to, removes and reads whole files through POSIX calls, so that a failed write
 * leaves the old content in place. The public write functions wrap an internal worker in Reported,
 * which passes the outcome to one listener. The worker leaves the cause in the thread-local
 * tFailure, and Reported reads it on the same thread straight afterwards. A second hook runs after
 * each successful replace, append or removal. Reading shares none of that state: both public
 * readers go through ReadWhole and differ only in whether streams are accepted.
 */
#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/io/Log.h"

namespace engine {
namespace {

// The errno of the last failure described on this thread, for the outcome listener.
thread_local int tFailure = 0;
// A count rather than a flag, so that UntoldWrites objects can nest: the listener hears again only
// when the outermost one is gone.
thread_local int tUntold = 0;

// Call it directly after the failing call, since it reads errno. It also stores the code in
// tFailure, from which Reported later derives the cause.
Error Describe(const std::string& what, const std::string& path) {
    tFailure = errno;
    return Error{what + " " + path + ": " + std::strerror(errno)};
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped: of 10 bytes
// with 4 taken, data moves on by 4 and 6 remain. A signal arriving before anything was written
// (EINTR) only means trying again.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// A static inside a function is built on first use, so the setter works even when called during
// another file's static initialisation.
std::function<void(const std::string&)>& AfterAtomicWrite() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

// A folder that should hold a file is missing: when it could not be made, its nearest
// existing parent tells why (read-only, not ours, full); else it is just missing.
int WhyMissing(const std::filesystem::path& folder) {
    // Climbs until something exists: for /a/b/c with only /a present it stops at /a. A relative
    // path such as x/y can shrink to the empty path, which stands for the current folder and so
    // becomes "." below.
    std::filesystem::path existing = folder;
    while (::access(existing.c_str(), F_OK) != 0 && existing.has_relative_path()) existing = existing.parent_path();
    if (existing.empty()) existing = ".";
    // access leaves the reason in errno, such as EROFS or EACCES, and WriteCauseOf tells these
    // apart.
    if (::access(existing.c_str(), W_OK) != 0) return errno;
    struct statvfs space {};
    if (::statvfs(existing.c_str(), &space) == 0 && space.f_bavail == 0) return ENOSPC;
    return ENOENT;
}

std::function<void(const std::string&, WriteCause)>& WriteOutcome() {
    static std::function<void(const std::string&, WriteCause)> listener;
    return listener;
}

// Hands the status back unchanged. tFailure is consulted only for a failed status, because a
// success does not reset it and an older failure may still be there.
Status Reported(const std::string& path, Status status) {
    if (WriteOutcome() && tUntold == 0) WriteOutcome()(path, status ? WriteCause::None : WriteCauseOf(tFailure));
    return status;
}

FileStepHook& FileStep() {
    static FileStepHook hook;
    return hook;
}

// False, with errno set as a full disk sets it, when a test makes this step fail.
bool StepAllowed(std::string_view step, const std::string& path) {
    if (!FileStep() || FileStep()(step, path)) return true;
    errno = ENOSPC;
    return false;
}

}  // namespace

void SetFileStepHook(FileStepHook hook) { FileStep() = std::move(hook); }

void SetAfterAtomicWrite(std::function<void(const std::string& path)> hook) { AfterAtomicWrite() = std::move(hook); }

namespace {

// The steps run in a fixed order: create, write, sync, close, rename. Syncing before the rename
// keeps the new name from pointing at content that has not reached the disk. The temporary file
// sits in the target's own folder because rename cannot cross file systems.
Status ReplaceWhole(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    // Built piece by piece: GCC 12 at -O3 warns falsely on "literal" + string here.
    std::string tempName = ".";
    // For save.json this gives .save.json.tmp-XXXXXX. RemoveStaleTemporaryFiles recognises
    // leftovers by this form, so the two must change together.
    tempName += target.filename().string();
    tempName += ".tmp-XXXXXX";
    std::string temp = (folder / tempName).string();

    // mkstemp overwrites the six X characters in place, so from here on temp holds the real name
    // that rename and unlink need.
    const int fd = StepAllowed("create", path) ? ::mkstemp(temp.data()) : -1;
    if (fd < 0) {
        // ENOENT says only that the folder is missing; WhyMissing swaps in a more telling code
        // before Describe reads errno.
        if (errno == ENOENT) errno = WhyMissing(folder);
        return Describe("cannot create a temporary file for", path);
    }

    Status result;
    if (!StepAllowed("write", path) || !WriteAll(fd, bytes.data(), bytes.size())) {
        result = Describe("cannot write", path);
    } else if (!StepAllowed("sync", path) || ::fsync(fd) != 0) {
        result = Describe("cannot sync", path);
    }
    // mkstemp makes the file 0600; data files are ordinary user files.
    ::fchmod(fd, 0644);
    // The descriptor is closed whatever happened before, but a close error is recorded only when
    // there is no earlier one, so the first failure is the one reported.
    if (::close(fd) != 0 && result) result = Describe("cannot close", path);
    if (result && (!StepAllowed("rename", path) || ::rename(temp.c_str(), path.c_str()) != 0)) {
        result = Describe("cannot replace", path);
    }
    if (!result) {
        ::unlink(temp.c_str());
        return result;
    }
    // Make the rename itself durable.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // Reached only after the rename succeeded, so the hook finds the new content at the path.
    if (AfterAtomicWrite()) AfterAtomicWrite()(path);
    return result;
}

// Opened for reading as well as appending, because the last byte has to be looked at.
Status AppendLine(const std::string& path, std::string_view header, std::string_view line) {
    // Non-blocking, so that a named pipe at the path cannot hold the game.
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) return Describe("cannot open", path);
    struct stat info {};
    Status result;
    if (::fstat(fd, &info) != 0) {
        result = Describe("cannot read the size of", path);
    } else if (!S_ISREG(info.st_mode)) {
        // No system call failed here, so errno holds nothing useful and the code is set by hand;
        // WriteCauseOf turns EINVAL into Other.
        tFailure = EINVAL;
        result = Error{"cannot append to " + path + ": not a regular file"};
    } else {
        std::string text;
        if (info.st_size == 0) {
            text += header;
            text += '\n';
        } else {
            // Starts as a newline so that a failed read adds nothing. With a size of 120 the byte
            // at offset 119 is checked.
            char last = '\n';
            if (::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n') text += '\n';
        }
        text += line;
        text += '\n';
        if (!WriteAll(fd, reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) {
            result = Describe("cannot append to", path);
        } else if (::fsync(fd) != 0) {
            result = Describe("cannot sync", path);
        }
        // Whole line or none: what a full disk let through goes again.
        if (!result && ::ftruncate(fd, info.st_size) != 0) {
            Log::Error("cannot cut " + path + " back to its last whole line: " + std::strerror(errno));
        }
    }
    if (::close(fd) != 0 && result) result = Describe("cannot close", path);
    if (result && AfterAtomicWrite()) AfterAtomicWrite()(path);
    return result;
}

}  // namespace

void SetWriteOutcome(std::function<void(const std::string& path, WriteCause cause)> listener) {
    WriteOutcome() = std::move(listener);
}

// The count is per thread, so an object must be destroyed on the thread that created it.
UntoldWrites::UntoldWrites() { ++tUntold; }
UntoldWrites::~UntoldWrites() { --tUntold; }

WriteCause WriteCauseOf(int error) {
    switch (error) {
        case 0:
            return WriteCause::None;
        case ENOSPC:
        case EDQUOT:
            return WriteCause::DiskFull;
        case EROFS:
            return WriteCause::ReadOnly;
        case EACCES:
        case EPERM:
            return WriteCause::NotAllowed;
        default:
            return WriteCause::Other;
    }
}

Status WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    return Reported(path, ReplaceWhole(path, bytes));
}

Status AppendWholeLine(const std::string& path, std::string_view header, std::string_view line) {
    return Reported(path, AppendLine(path, header, line));
}

// Does not go through Reported, so the outcome listener hears nothing of removals. The after-write
// hook runs even when the file was already gone.
Status RemoveFile(const std::string& path) {
    if (!StepAllowed("remove", path) || (::unlink(path.c_str()) != 0 && errno != ENOENT)) {
        return Describe("cannot remove", path);
    }
    if (AfterAtomicWrite()) AfterAtomicWrite()(path);
    return {};
}

void RemoveStaleTemporaryFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    // The names mkstemp makes from the pattern above.
    const auto ours = [](const std::string& name) {
        constexpr std::string_view kTail = ".tmp-";
        // The shortest match has 13 characters: the dot, one character of name, the five of the
        // tail and six random ones.
        if (name.size() < 1 + 1 + kTail.size() + 6 || name.front() != '.') return false;
        // For .save.json.tmp-a1B2c3, 21 characters long, the tail is expected at 21 - 6 - 5 = 10.
        const std::size_t tail = name.size() - 6 - kTail.size();
        if (name.compare(tail, kTail.size(), kTail) != 0) return false;
        return std::all_of(name.end() - 6, name.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
    };
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || !ours(it->path().filename().string())) continue;
        // Kept apart from the loop's error code, so that one file that cannot be removed does not
        // end the walk.
        std::error_code removed;
        if (fs::remove(it->path(), removed)) {
            Log::Info("removed " + it->path().string() + ", left by an interrupted save");
        }
    }
}

Status WriteFileAtomically(const std::string& path, std::string_view text) {
    return WriteFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

FileRead Failed(FileRead::Failure failure, const std::string& what) { return {failure, what}; }

// On failure bytes is left empty, never holding part of a file. Folders and block devices are
// refused even when streamsToo is set.
FileRead ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes, bool streamsToo) {
    using Failure = FileRead::Failure;
    bytes.clear();
    // Non-blocking, so that opening a named pipe without a writer returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        // ENOTDIR means that a parent in the path is not a folder, so nothing can exist at the
        // path and it counts as missing.
        const Failure failure = error == ENOENT || error == ENOTDIR ? Failure::Missing : Failure::CannotRead;
        return Failed(failure, std::strerror(error));
    }
    // Closes the descriptor on every return below, early failures included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return Failed(Failure::CannotRead, std::strerror(errno));
    const bool regular = S_ISREG(info.st_mode);
    const bool stream = S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode) || S_ISSOCK(info.st_mode);
    if (!regular && !(streamsToo && stream)) return Failed(Failure::NotAFile, std::string("is ") + KindOf(info.st_mode));
    // Refuses an oversized file before reading any of it; exactly 67108864 bytes still passes.
    if (regular && static_cast<std::uint64_t>(info.st_size) > kMaxWholeFileBytes) {
        return Failed(Failure::NotAFile,
                      "is larger than 64 MB (" + std::to_string(info.st_size) + " bytes)");
    }
    // Blocking again: a pipe with a writer is read to its end.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The reported size is only a hint: files under /proc say 0, and a file may change.
    bytes.reserve(regular ? static_cast<std::size_t>(info.st_size) : 4096);
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            bytes.clear();
            return Failed(error == EISDIR ? Failure::NotAFile : Failure::CannotRead, std::strerror(error));
        }
        if (got == 0) break;
        // The limit is checked again on the bytes really read, since a stream reports no useful
        // size and a file can grow meanwhile.
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxWholeFileBytes) {
            bytes.clear();
            return Failed(Failure::NotAFile, "is larger than 64 MB");
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return {};
}

}  // namespace

FileRead ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    return ReadWhole(path, bytes, false);
}

FileRead ReadWholeInput(const std::string& path, std::vector<std::uint8_t>& bytes) {
    return ReadWhole(path, bytes, true);
}

}  // namespace engine
