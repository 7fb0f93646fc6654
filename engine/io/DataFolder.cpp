/*
 * Decides where the program keeps its data and where it finds its content, and joins path pieces.
 * Each of the two folders has a process-wide override behind its own mutex. A lookup works out the
 * default first and passes it to the override holder, which returns the override if there is one.
 * The data default is worked out anew on every call, while the content default is found once and
 * kept. Ensure resolves the data path once, checks it and then creates the folder.
 */
#include "engine/io/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <vector>
#include <system_error>

#include "engine/io/Log.h"

namespace engine {
namespace {

// A folder that an option or a test may point elsewhere; safe to use from any thread.
class OverridableFolder {
public:
    std::filesystem::path Get(const std::filesystem::path& fallback) const {
        std::lock_guard lock(mutex_);
        // The copy is made under the lock, so a Set or Clear on another thread cannot change the
        // path while it is being read.
        return override_ ? *override_ : fallback;
    }
    void Set(std::filesystem::path folder) {
        std::lock_guard lock(mutex_);
        // Made absolute now, while the working folder is known; without one it stays
        // relative, and Ensure refuses it.
        std::error_code error;
        std::filesystem::path absolute = std::filesystem::absolute(folder, error);
        override_ = error ? std::move(folder) : std::move(absolute);
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        override_.reset();
    }

private:
    mutable std::mutex mutex_;
    // Empty means no override, which is distinct from an override that holds an empty path.
    std::optional<std::filesystem::path> override_;
};

OverridableFolder gDataFolder;
OverridableFolder gAssetsFolder;

std::filesystem::path DefaultFolder() {
    // A relative value is ignored and HOME is tried next: "data" is skipped, "/srv/data" gives
    // /srv/data/verotile.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "verotile";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "verotile";
    }
    // No HOME in the environment: the account's home folder.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 does not mean an account was found: for an unknown user the call succeeds and
    // leaves `found` null. The strings of the entry lie in `buffer`, so the path is built from
    // them before the buffer goes away.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && *found->pw_dir == '/') {
        return std::filesystem::path(found->pw_dir) / ".local" / "share" / "verotile";
    }
    // The last resort depends on the working folder. An empty path tells Ensure that no folder
    // could be named.
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::filesystem::path() : here / "verotile-data";
}

}  // namespace

std::string DataFolder::Path() { return gDataFolder.Get(DefaultFolder()).string(); }

void DataFolder::SetOverride(std::filesystem::path folder) { gDataFolder.Set(std::move(folder)); }

void DataFolder::ClearOverride() { gDataFolder.Clear(); }

bool DataFolder::Ensure() {
    // One copy serves all the checks below, so an override set meanwhile cannot make them look at
    // different folders.
    const std::string folder = Path();
    if (folder.empty()) {
        Log::Error("no data folder: HOME is not set and there is no working folder; name one with --data-dir");
        return false;
    }
    if (std::filesystem::path(folder).is_relative()) {
        Log::Error("the data folder " + folder + " is relative, but there is no working folder; name it in full");
        return false;
    }
    std::error_code error;
    // symlink_status looks at the link itself and exists follows it, so both conditions hold for a
    // link whose target is gone. Checking this before the creation step gives a message that names
    // the target.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(folder, error)) &&
        !std::filesystem::exists(folder, error)) {
        Log::Error("the data folder " + folder + " is a symbolic link to " +
                   std::filesystem::read_symlink(folder, error).string() + ", which does not exist");
        return false;
    }
    // Both calls follow links, so a link to an existing folder passes.
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
        Log::Error("the data folder " + folder + " is a file, not a folder");
        return false;
    }
    // Missing parents are created too, and a folder that is already there is not an error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("cannot create the data folder " + folder + ": " + error.message());
        return false;
    }
    return true;
}

bool AssetsFolder::HasContent(const std::filesystem::path& folder) {
    std::error_code error;
    // Errors are dropped: a part that cannot be examined counts as absent, the same as one that
    // does not exist.
    for (const char* part : {"streaming", "resources", "fonts"}) {
        if (!std::filesystem::is_directory(folder / part, error)) return false;
    }
    return true;
}

std::string AssetsFolder::Path() {
    // Looked up once: the executable does not move while it runs.
    static const std::filesystem::path found = [] {
        std::error_code error;
        // The link gives the real location of the executable, whatever the working folder or the
        // way it was started.
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error) {
            for (const char* relative : {VEROTILE_INSTALLED_ASSETS, "../assets"}) {
                // The ".." is resolved on the text alone: for /opt/game/bin/app, "../assets"
                // becomes /opt/game/bin/../assets and then /opt/game/assets.
                const std::filesystem::path candidate = (program.parent_path() / relative).lexically_normal();
                if (HasContent(candidate)) return candidate;
            }
        }
        return std::filesystem::path(VEROTILE_BUILD_ASSETS_DIR);
    }();
    // The override is applied outside the cached lookup, so setting or clearing it takes effect on
    // the next call.
    return gAssetsFolder.Get(found).string();
}

void AssetsFolder::SetOverride(std::filesystem::path folder) { gAssetsFolder.Set(std::move(folder)); }

void AssetsFolder::ClearOverride() { gAssetsFolder.Clear(); }

// Unlike the / operator of std::filesystem, a name with a leading slash does not replace the base:
// "/a//" and "/b" give "/a/b". When one piece is empty the other comes back unchanged.
std::string JoinPath(std::string_view base, std::string_view name) {
    if (base.empty()) return std::string(name);
    if (name.empty()) return std::string(base);
    std::string joined(base);
    while (joined.size() > 1 && joined.back() == '/') joined.pop_back();
    std::size_t start = 0;
    while (start < name.size() && name[start] == '/') ++start;
    // The trimming above stops at one character, so a root base is still "/" here and needs no
    // second separator: "/" and "b" give "/b".
    if (joined != "/") joined += '/';
    joined.append(name.substr(start));
    return joined;
}

}  // namespace engine
