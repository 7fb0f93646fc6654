/*
 * Supplies a bundle's bytes from a file on disk or from a buffer, behind one interface. Both
 * sources refuse a range past the end before reading, and compare by subtraction so that a huge
 * offset cannot wrap around.
 */
#include "engine/assets/ByteSources.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

class FileSource final : public ByteSource {
public:
    FileSource(std::ifstream stream, std::uint64_t size) : stream_(std::move(stream)), size_(size) {}
    std::uint64_t size() const override { return size_; }
    bool Read(std::uint64_t offset, std::span<std::uint8_t> out) override {
        if (offset > size_ || out.size() > size_ - offset) return false;
        // An earlier short read leaves the stream's fail bit set, and with it the seek and the
        // read would do nothing.
        stream_.clear();
        stream_.seekg(static_cast<std::streamoff>(offset));
        stream_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
        // size_ was taken at opening; if the file has shrunk since, the read comes up short and
        // counts as a failure.
        return stream_.gcount() == static_cast<std::streamsize>(out.size());
    }

private:
    std::ifstream stream_;
    std::uint64_t size_;
};

class BufferSource final : public ByteSource {
public:
    explicit BufferSource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::uint64_t size() const override { return bytes_.size(); }
    bool Read(std::uint64_t offset, std::span<std::uint8_t> out) override {
        if (offset > bytes_.size() || out.size() > bytes_.size() - offset) return false;
        // An empty span may have a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!out.empty()) std::memcpy(out.data(), bytes_.data() + offset, out.size());
        return true;
    }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::unique_ptr<ByteSource> OpenFileSource(const std::string& path) {
    std::error_code error;
    // Missing paths and directories end here; the overloads taking an error_code report file
    // system errors without throwing.
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    const std::uint64_t size = std::filesystem::file_size(path, error);
    if (error) return nullptr;
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return nullptr;
    return std::make_unique<FileSource>(std::move(stream), size);
}

std::unique_ptr<ByteSource> MemorySource(std::vector<std::uint8_t> bytes) {
    return std::make_unique<BufferSource>(std::move(bytes));
}

}  // namespace engine
