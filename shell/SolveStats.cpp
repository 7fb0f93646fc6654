/*
 * Turns solve records into the figures for one board size or one picture. The grouping by size
 * does the main work: it gathers times and bests, then hands the times to the trimmed mean. The
 * picture query filters the records and runs the same grouping on what remains. Records must come
 * oldest first, since the averages and the chart take the end of the list.
 */
#include "shell/SolveStats.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace shell {

std::optional<double> TrimmedMeanOfLast(std::span<const std::int64_t> tenths, std::size_t window) {
    // A window of 2 would divide by zero below, and a smaller one would wrap the unsigned
    // subtraction.
    if (window < 3 || tenths.size() < window) return std::nullopt;
    const std::span<const std::int64_t> last = tenths.last(window);
    const auto [best, worst] = std::minmax_element(last.begin(), last.end());
    // 413, 398, 450, 402, 420 sum to 2083; without 398 and 450 that leaves 1235, so 123.5 / 3
    // gives about 41.17 seconds.
    const std::int64_t sum = std::accumulate(last.begin(), last.end(), std::int64_t{0}) - *best - *worst;
    return static_cast<double>(sum) / 10.0 / static_cast<double>(window - 2);
}

std::vector<SizeStats> StatsBySize(std::span<const SolveRecord> records) {
    std::map<int, std::vector<const SolveRecord*>> bySize;
    for (const SolveRecord& record : records) bySize[record.size].push_back(&record);
    std::vector<SizeStats> all;
    for (const auto& [size, solves] : bySize) {
        SizeStats stats;
        stats.size = size;
        stats.solves = static_cast<int>(solves.size());
        std::vector<std::int64_t> times;
        for (const SolveRecord* solve : solves) {
            times.push_back(solve->tenths);
            // The time is already in the list, so a hinted solve misses only the bests.
            if (solve->hinted) continue;
            stats.bestTenths = std::min(stats.bestTenths.value_or(solve->tenths), solve->tenths);
            stats.bestMoves = std::min(stats.bestMoves.value_or(solve->moves), solve->moves);
        }
        stats.meanOf5 = TrimmedMeanOfLast(times, 5);
        stats.meanOf12 = TrimmedMeanOfLast(times, 12);
        const auto chartStart = times.size() > kChartSolves ? times.end() - kChartSolves : times.begin();
        stats.lastTenths.assign(chartStart, times.end());
        all.push_back(std::move(stats));
    }
    return all;
}

std::optional<SizeStats> StatsOfPicture(std::span<const SolveRecord> records, std::string_view picture, int size) {
    std::vector<SolveRecord> mine;
    for (const SolveRecord& record : records) {
        if (record.size == size && record.picture == picture) mine.push_back(record);
    }
    std::vector<SizeStats> stats = StatsBySize(mine);
    // One size was kept, so there is one entry or none.
    if (stats.empty()) return std::nullopt;
    return std::move(stats.front());
}

}  // namespace shell
