#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The app's private data folder: $XDG_DATA_HOME/verotile, else ~/.local/share/verotile,
// unless an override (the --data-dir option, or a test's temporary folder) is set.
class DataFolder {
public:
    static std::string Path();
    static void SetOverride(std::filesystem::path folder);
    static void ClearOverride();
    // Creates the folder when it does not exist yet; false (and an error line) when that fails.
    static bool Ensure();
};

// Joins path pieces with exactly one separator between them.
std::string JoinPath(std::string_view base, std::string_view name);

}  // namespace engine
