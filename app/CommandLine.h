#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace app {

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// The sides a screen may have, in pixels: for --size, a script's resize and a remembered window.
inline constexpr int kLeastScreenSide = 16;
inline constexpr int kMostScreenSide = 8192;

struct Options {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;  // the game's content, instead of the one found
    std::optional<long long> frames;  // run this many frames, then exit
    std::optional<std::string> language;  // the device language, instead of the system locale's
    bool dev = false;                     // a development build: developer toasts, test adverts
    bool adsFail = false;                 // every advert load fails (also $VEROTILE_ADS_FAIL=1)
    std::optional<ScreenSize> size;   // window or headless screen size in pixels
    std::optional<std::string> scene;
    std::optional<std::string> script;
    std::optional<std::string> screenshot;  // saved after the last frame
    engine::RendererChoice renderer = engine::RendererChoice::Auto;  // how a window draws
    std::optional<std::string> measureStart;  // a window quits after the first frame of this scene
    std::optional<std::string> code;          // a puzzle code to open practice on
};

// Debug builds are development builds, and so is any build run with --dev.
bool IsDevelopmentBuild(const Options& options);
// --ads-fail, or the environment variable VEROTILE_ADS_FAIL set to 1.
bool EveryAdvertLoadFails(const Options& options);

struct ParseResult {
    std::optional<Options> options;  // empty: print `error` and the usage, exit 2
    std::string error;
    bool helpRequested = false;
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
// The usage, with the scene names that --scene accepts.
std::string UsageText(const std::vector<std::string>& sceneNames);

}  // namespace app
