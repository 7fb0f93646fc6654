#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Joins path pieces with exactly one separator between them.
std::string JoinPath(std::string_view base, std::string_view name);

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

// The folder of the game's content that the build generates: "streaming" (asset
// bundles), "resources" (atlases) and "fonts". Found beside the executable, installed
// (bin/ and share/verotile/assets) or in the build tree, else the build's own output
// folder; an option or a test may point elsewhere.
class AssetsFolder {
public:
    static std::string Path();
    // Whether the folder holds the three parts of the content.
    static bool HasContent(const std::filesystem::path& folder);
    static std::string StreamingAssets() { return JoinPath(Path(), "streaming"); }
    static std::string Resources() { return JoinPath(Path(), "resources"); }
    static std::string Fonts() { return JoinPath(Path(), "fonts"); }
    static void SetOverride(std::filesystem::path folder);
    static void ClearOverride();
};

}  // namespace engine
