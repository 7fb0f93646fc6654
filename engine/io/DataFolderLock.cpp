/*
 * Takes an exclusive flock on a file inside the data folder and ties it to an object whose
 * destructor closes the descriptor. The folder must already exist, since open creates just the
 * file.
 */
#include "engine/io/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/io/DataFolder.h"

namespace engine {

Result<DataFolderLock> DataFolderLock::Acquire(const std::string& folder) {
    const std::string path = JoinPath(folder, ".verotile.lock");
    // Close-on-exec keeps a program started from this one from inheriting the descriptor, and with
    // it the lock.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return Error{"cannot open the lock file " + path + ": " + std::strerror(errno)};
    // Without LOCK_NB a second instance would wait here instead of reporting the conflict.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            return Error{"another Verotile is already running on the data folder " + folder +
                         "; close it first, or give this one another --data-dir"};
        }
        return Error{"cannot lock the data folder " + folder + ": " + std::strerror(error)};
    }
    return DataFolderLock(fd);
}

DataFolderLock::~DataFolderLock() {
    // A moved-from object holds -1, so the descriptor is closed once, by its last owner.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
