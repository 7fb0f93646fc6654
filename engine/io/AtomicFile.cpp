#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

std::string Describe(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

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

}  // namespace

WriteResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    // Built piece by piece: GCC 12 at -O3 warns falsely on "literal" + string here.
    std::string tempName = ".";
    tempName += target.filename().string();
    tempName += ".tmp-XXXXXX";
    std::string temp = (folder / tempName).string();

    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return {false, Describe("cannot create a temporary file for", path)};

    WriteResult result{true, {}};
    if (!WriteAll(fd, bytes.data(), bytes.size())) {
        result = {false, Describe("cannot write", path)};
    } else if (::fsync(fd) != 0) {
        result = {false, Describe("cannot sync", path)};
    }
    // mkstemp makes the file 0600; data files are ordinary user files.
    ::fchmod(fd, 0644);
    if (::close(fd) != 0 && result.ok) result = {false, Describe("cannot close", path)};
    if (result.ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        result = {false, Describe("cannot replace", path)};
    }
    if (!result.ok) {
        ::unlink(temp.c_str());
        return result;
    }
    // Make the rename itself durable.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return result;
}

WriteResult WriteFileAtomically(const std::string& path, std::string_view text) {
    return WriteFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    in.seekg(0, std::ios::beg);
    bytes.resize(static_cast<std::size_t>(size));
    if (size > 0) in.read(reinterpret_cast<char*>(bytes.data()), size);
    return static_cast<bool>(in) || in.eof();
}

}  // namespace engine
