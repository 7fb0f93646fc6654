#include "engine/io/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/io/Log.h"

namespace engine {
namespace {

std::mutex gMutex;
std::optional<std::filesystem::path> gOverride;
std::optional<std::filesystem::path> gAssetsOverride;

std::filesystem::path DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "verotile";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "verotile";
    }
    return std::filesystem::current_path() / "verotile-data";
}

}  // namespace

std::string DataFolder::Path() {
    std::lock_guard lock(gMutex);
    return (gOverride ? *gOverride : DefaultFolder()).string();
}

void DataFolder::SetOverride(std::filesystem::path folder) {
    std::lock_guard lock(gMutex);
    gOverride = std::filesystem::absolute(std::move(folder));
}

void DataFolder::ClearOverride() {
    std::lock_guard lock(gMutex);
    gOverride.reset();
}

bool DataFolder::Ensure() {
    const std::string folder = Path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("cannot create the data folder " + folder + ": " + error.message());
        return false;
    }
    return true;
}

std::string AssetsFolder::Path() {
    std::lock_guard lock(gMutex);
    if (gAssetsOverride) return gAssetsOverride->string();
    return VEROTILE_ASSETS_DIR;
}

void AssetsFolder::SetOverride(std::filesystem::path folder) {
    std::lock_guard lock(gMutex);
    gAssetsOverride = std::filesystem::absolute(std::move(folder));
}

void AssetsFolder::ClearOverride() {
    std::lock_guard lock(gMutex);
    gAssetsOverride.reset();
}

std::string JoinPath(std::string_view base, std::string_view name) {
    if (base.empty()) return std::string(name);
    if (name.empty()) return std::string(base);
    std::string joined(base);
    while (joined.size() > 1 && joined.back() == '/') joined.pop_back();
    std::size_t start = 0;
    while (start < name.size() && name[start] == '/') ++start;
    if (joined != "/") joined += '/';
    joined.append(name.substr(start));
    return joined;
}

}  // namespace engine
