#pragma once

#include <string>

#include "engine/base/Result.h"

namespace engine {

// Holds the data folder for this process, so that a second instance cannot write over
// the first one's files. The system releases the lock when the process ends, however
// it ends; no stale lock survives a crash.
class DataFolderLock {
public:
    // An error naming the folder when another process holds it.
    static Result<DataFolderLock> Acquire(const std::string& folder);

    DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    DataFolderLock(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
