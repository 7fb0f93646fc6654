#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "shell/SolveRecord.h"

namespace shell {

// The mean of the last `window` times with one best and one worst left out, as
// speed-solvers count an average of 5 or 12; none while fewer than `window` exist.
// Times in tenths of a second, oldest first; the mean comes back in seconds.
std::optional<double> TrimmedMeanOfLast(std::span<const std::int64_t> tenths, std::size_t window);

inline constexpr std::size_t kChartSolves = 50;

// What the statistics show for one board size. Every solve of the size counts towards
// the averages and the chart, hinted or not, as the clock showed it; the bests are of
// solves without a hint only.
struct SizeStats {
    int size = 0;
    int solves = 0;
    std::optional<std::int64_t> bestTenths;
    std::optional<int> bestMoves;
    std::optional<double> meanOf5;
    std::optional<double> meanOf12;
    std::vector<std::int64_t> lastTenths;  // the last kChartSolves times, oldest first
};

// One entry per size that has solves, smallest size first.
std::vector<SizeStats> StatsBySize(std::span<const SolveRecord> records);
// The solves of one picture at one size, in any mode; none when it has none.
std::optional<SizeStats> StatsOfPicture(std::span<const SolveRecord> records, std::string_view picture, int size);

}  // namespace shell
