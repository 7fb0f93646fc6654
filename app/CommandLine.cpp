/*
 * Reads the argument list in one pass from left to right into an Options, and builds the usage
 * text. Numbers and sizes go through two small parsers that give nothing on bad input, so the loop
 * can stop at the first bad argument with a message and hand back no options at all. What follows
 * from a combination of options is settled after the loop, and two predicates later join the
 * parsed flags with the build type and the environment.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <limits>
#include <string_view>

#include "engine/base/ParseNumber.h"

namespace app {
namespace {

// Parsed as a signed number and checked afterwards, so "-5" is turned down while "0" passes. There
// is no upper limit here: callers set their own.
std::optional<long long> ParseCount(std::string_view text) {
    const auto value = engine::ParseInt<long long>(text);
    if (!value || *value < 0) return std::nullopt;
    return *value;
}

// Splits at the first lower-case x: "540x960" gives 540 and 960, while "540X960" has no separator
// and gives nothing.
std::optional<ScreenSize> ParseSize(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto width = ParseCount(text.substr(0, x));
    const auto height = ParseCount(text.substr(x + 1));
    // The range is checked on the long long values, before the casts below narrow them to int.
    // Both limits are allowed: 16x8192 passes, 15x960 does not.
    if (!width || !height || *width < kLeastScreenSide || *height < kLeastScreenSide ||
        *width > kMostScreenSide || *height > kMostScreenSide) {
        return std::nullopt;
    }
    return ScreenSize{static_cast<int>(*width), static_cast<int>(*height)};
}

}  // namespace

std::string UsageText(const std::vector<std::string>& sceneNames) {
    std::string scenes;
    for (const std::string& name : sceneNames) {
        // Testing the text built so far puts the separator between names only: "a" and "b" become
        // "a, b".
        if (!scenes.empty()) scenes += ", ";
        scenes += name;
    }
    // Adjacent literals merge before any + is applied, so this is one literal, the scene names and
    // a second literal.
    return "usage: verotile [--headless] [--data-dir DIR] [--assets-dir DIR] [--frames N] [--lang NAME] [--dev]\n"
           "                [--ads-fail] [--size WxH] [--scene NAME] [--script FILE] [--screenshot FILE]\n"
           "                [--renderer software|accelerated] [--measure-start NAME] [--code CODE]\n"
           "  --headless         run without a window, on a virtual clock of 1/60 s per frame\n"
           "  --data-dir DIR     keep the player's data in DIR instead of the default data folder\n"
           "  --assets-dir DIR   read the game's content from DIR (also $VEROTILE_ASSETS_DIR) instead of\n"
           "                     the one installed beside the program\n"
           "  --frames N         stop after N frames\n"
           "  --lang NAME        play in that language (English, ChineseSimplified, ChineseTraditional)\n"
           "  --dev              a development build: developer toasts and test adverts\n"
           "  --ads-fail         every advert load fails, to try the retries (also $VEROTILE_ADS_FAIL=1)\n"
           "  --size WxH         screen size in pixels (window 540x960, headless 1080x1920 by default)\n"
           "  --scene NAME       open this scene first: " + scenes + "\n"
           "  --script FILE      run the commands of FILE, headless\n"
           "  --screenshot FILE  save the last frame as a PNG file\n"
           "  --renderer KIND    how a window draws: software, or accelerated (OpenGL); by default the\n"
           "                     GPU where a driver for one exists, else software\n"
           "  --measure-start NAME  in a window: once the first frame of scene NAME is drawn, print\n"
           "                     the time since the process started and its resident memory, and quit\n"
           "  --code CODE        open practice on the puzzle of this code (a bad code: an error and exit 2\n"
           "                     in a headless run, home in a window)\n";
}

// Every element is taken as an option, so the program's own name must not be in the list. The
// result has options, or an error, or neither when help was asked for; a caller has to look at
// helpRequested before it treats empty options as a mistake. A repeated option overwrites its
// earlier value.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // It does not look at the content: "--lang --dev" makes "--dev" the language.
        auto value = [&]() -> const std::string* {
            return i + 1 < arguments.size() ? &arguments[++i] : nullptr;
        };
        // The result is the error, so nothing returned means the field was stored. A final
        // "--lang" gives "--lang needs a language name".
        auto text = [&](std::optional<std::string>& field, const char* what) -> std::optional<std::string> {
            const std::string* given = value();
            if (given == nullptr || given->empty()) return argument + " needs " + what;
            field = *given;
            return std::nullopt;
        };
        // Help ends the parse at once, but only if no earlier argument has already returned an
        // error.
        if (argument == "--help" || argument == "-h") {
            return {std::nullopt, {}, true};
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--data-dir") {
            if (auto error = text(options.dataDir, "a folder")) return {std::nullopt, *error};
        } else if (argument == "--assets-dir") {
            if (auto error = text(options.assetsDir, "a folder")) return {std::nullopt, *error};
        } else if (argument == "--frames") {
            const std::string* count = value();
            const auto frames = count != nullptr ? ParseCount(*count) : std::nullopt;
            // The frame loops count in int: a larger count would wrap.
            if (!frames || *frames > std::numeric_limits<int>::max())
                return {std::nullopt, "--frames needs a whole number of frames from 0 to 2147483647"};
            options.frames = *frames;
        } else if (argument == "--lang") {
            if (auto error = text(options.language, "a language name")) return {std::nullopt, *error};
        } else if (argument == "--dev") {
            options.dev = true;
        } else if (argument == "--ads-fail") {
            options.adsFail = true;
        } else if (argument == "--size") {
            const std::string* size = value();
            // A missing value and a malformed one both leave this empty, so one test covers them.
            options.size = size != nullptr ? ParseSize(*size) : std::nullopt;
            if (!options.size)
                return {std::nullopt, "--size needs WIDTHxHEIGHT, each from 16 to 8192 pixels"};
        } else if (argument == "--scene") {
            if (auto error = text(options.scene, "a scene name")) return {std::nullopt, *error};
        } else if (argument == "--script") {
            if (auto error = text(options.script, "a file")) return {std::nullopt, *error};
        } else if (argument == "--screenshot") {
            if (auto error = text(options.screenshot, "a file")) return {std::nullopt, *error};
        } else if (argument == "--renderer") {
            const std::string* name = value();
            if (name != nullptr && *name == "software") {
                options.renderer = engine::RendererChoice::Software;
            } else if (name != nullptr && *name == "accelerated") {
                options.renderer = engine::RendererChoice::Accelerated;
            } else {
                return {std::nullopt, "--renderer needs software or accelerated"};
            }
        } else if (argument == "--measure-start") {
            if (auto error = text(options.measureStart, "a scene name")) return {std::nullopt, *error};
        } else if (argument == "--code") {
            if (auto error = text(options.code, "a puzzle code")) return {std::nullopt, *error};
        } else {
            return {std::nullopt, "unknown option: " + argument};
        }
    }
    // Scripts drive the virtual clock.
    if (options.script) options.headless = true;
    return {options, {}};
}

// NDEBUG is fixed when this is compiled, so --dev can turn a release build into a development
// build, but no option does the reverse.
bool IsDevelopmentBuild(const Options& options) {
#ifdef NDEBUG
    constexpr bool kDebugBuild = false;
#else
    constexpr bool kDebugBuild = true;
#endif
    return kDebugBuild || options.dev;
}

bool EveryAdvertLoadFails(const Options& options) {
    const char* variable = std::getenv("VEROTILE_ADS_FAIL");
    // getenv gives null for an unset variable, which must not reach string_view. Only the exact
    // text "1" counts; "true" or "01" does not.
    return options.adsFail || (variable != nullptr && std::string_view(variable) == "1");
}

}  // namespace app
