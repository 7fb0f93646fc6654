#include "app/CommandLine.h"

#include <charconv>

namespace app {
namespace {

std::optional<long long> ParseCount(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < 0) return std::nullopt;
    return value;
}

}  // namespace

std::string UsageText() {
    return "usage: verotile [--headless] [--data-dir DIR] [--frames N] [--lang NAME] [--dev]\n"
           "  --headless      run without a window, on a virtual clock of 1/60 s per frame\n"
           "  --data-dir DIR  keep the player's data in DIR instead of the default data folder\n"
           "  --frames N      stop after N frames\n"
           "  --lang NAME     play in that language (English, ChineseSimplified, ChineseTraditional)\n"
           "  --dev           a development build: developer toasts and test adverts\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        auto value = [&]() -> const std::string* {
            return i + 1 < arguments.size() ? &arguments[++i] : nullptr;
        };
        if (argument == "--help" || argument == "-h") {
            return {std::nullopt, {}, true};
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--data-dir") {
            const std::string* dir = value();
            if (dir == nullptr || dir->empty()) return {std::nullopt, "--data-dir needs a folder"};
            options.dataDir = *dir;
        } else if (argument == "--frames") {
            const std::string* count = value();
            const auto frames = count != nullptr ? ParseCount(*count) : std::nullopt;
            if (!frames) return {std::nullopt, "--frames needs a whole number of frames"};
            options.frames = *frames;
        } else if (argument == "--lang") {
            const std::string* language = value();
            if (language == nullptr || language->empty()) return {std::nullopt, "--lang needs a language name"};
            options.language = *language;
        } else if (argument == "--dev") {
            options.dev = true;
        } else {
            return {std::nullopt, "unknown option: " + argument};
        }
    }
    return {options, {}};
}

bool IsDevelopmentBuild(const Options& options) {
#ifdef NDEBUG
    constexpr bool kDebugBuild = false;
#else
    constexpr bool kDebugBuild = true;
#endif
    return kDebugBuild || options.dev;
}

}  // namespace app
