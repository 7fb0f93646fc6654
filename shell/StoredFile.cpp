#include "shell/StoredFile.h"

#include <filesystem>
#include <system_error>

#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"

namespace shell {
namespace detail {

std::optional<std::vector<std::uint8_t>> ReadStoredBytes(const std::string& path, bool& damaged) {
    std::error_code error;
    damaged = false;
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    if (!engine::ReadWholeFile(path, bytes)) {
        engine::Log::Error("cannot read " + path);
        damaged = true;
        return std::nullopt;
    }
    return bytes;
}

void KeepDamaged(const std::string& path, const std::string& reason) {
    engine::Log::Error(path + " is damaged: " + reason);
    KeepDamagedFile(path);
}

}  // namespace detail

bool KeepDamagedFile(const std::string& path) {
    std::error_code error;
    std::filesystem::rename(path, path + ".bad", error);
    if (error) {
        engine::Log::Error("cannot move " + path + " aside: " + error.message());
        return false;
    }
    engine::Log::Error("the damaged file was kept as " + path + ".bad");
    return true;
}

bool SaveStoredFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    const engine::WriteResult written = engine::WriteFileAtomically(path, bytes);
    if (!written) engine::Log::Error("cannot write " + path + ": " + written.error);
    return static_cast<bool>(written);
}

}  // namespace shell
