#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/Result.h"

// The result of each daily board the player solved, per day and size: the file
// "daily_results" beside the solves, one "DAY SIZE MOVES TENTHS HINTS STARS SOLVED_ON" line a board.
namespace shell {

inline constexpr std::string_view kDailyResultsFileName = "daily_results";

struct DailyResult {
    int moves = 0;
    std::int64_t tenths = 0;  // the time as the clock showed it
    int hints = 0;
    int stars = 1;
    int solvedOn = 0;  // the daily number of the day the board was solved on

    bool operator==(const DailyResult&) const = default;
};

// (daily number, size) to the best result of that board.
using DailyResults = std::map<std::pair<int, int>, DailyResult>;

std::string EncodeDailyResults(const DailyResults& results);
// A line that is not seven numbers, or that holds a size no day offers, stars outside
// 1 to 3 or negative counts, is damage.
engine::Result<DailyResults> DecodeDailyResults(std::span<const std::uint8_t> bytes);

}  // namespace shell
