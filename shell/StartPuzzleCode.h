#pragma once

#include <optional>
#include <string>

#include "core/PuzzleCode.h"

// The puzzle code the program was started with: once loaded, the game opens practice
// on it instead of home or the tutorial.
namespace shell {

struct StartPuzzleCode {
    std::string text;  // as given, for the log
    core::PuzzleCode code;
    // Set when the code is a day's daily board, whose solve then counts for that day.
    std::optional<int> dailyNumber;
};

inline std::optional<StartPuzzleCode> gStartPuzzleCode;
// Why practice could not play the start code (its picture is not there); a headless
// run ends on it.
inline std::optional<std::string> gStartPuzzleCodeRefused;

}  // namespace shell
