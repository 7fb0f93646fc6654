#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<long long> frames;  // run this many frames, then exit
};

struct ParseResult {
    std::optional<Options> options;  // empty: print `error` and the usage, exit 2
    std::string error;
    bool helpRequested = false;
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace app
