/*
 * Keeps the best result of each daily board in a file and works out day streaks from them. Every
 * change loads the whole file, alters one entry and writes it all back, so no copy in memory can
 * go stale.
 */
#include "shell/DailyResults.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "engine/io/DataFolder.h"
#include "shell/StoredFile.h"

namespace shell {
namespace {

// Better first: more stars, then fewer moves, then less time.
auto Rank(const DailyResult& r) { return std::tuple(-r.stars, r.moves, r.tenths); }

}  // namespace

std::string DailyResultsPath() {
    return engine::JoinPath(engine::DataFolder::Path(), std::string(kDailyResultsFileName));
}

DailyResults LoadDailyResults() {
    StoredFile<DailyResults> stored = LoadStoredFile(DailyResultsPath(), DecodeDailyResults);
    return stored.value ? std::move(*stored.value) : DailyResults{};
}

bool KeepDailyResult(int day, int size, const DailyResult& result) {
    DailyResults kept = LoadDailyResults();
    const auto [at, fresh] = kept.try_emplace({day, size}, result);
    if (!fresh) {
        // An equal result is no improvement: the old one stays and nothing is written.
        if (Rank(result) >= Rank(at->second)) return false;
        at->second = DailyResult{result.moves, result.tenths, result.hints, result.stars, at->second.solvedOn};
    }
    return SaveStoredFile(DailyResultsPath(), EncodeDailyResults(kept));
}

DailyStreak StreakOf(const DailyResults& results, int today) {
    std::set<int> days;
    for (const auto& [key, r] : results) {
        if (r.solvedOn == key.first) days.insert(key.first);
    }
    DailyStreak streak;
    int run = 0;
    int previous = 0;
    for (const int day : days) {
        // Solved days 3, 4, 5 and 8 give runs of 1, 2, 3 and 1, so the record is 3. With today at
        // 9 the current streak is 1; at 10 it is 0.
        run = run > 0 && day == previous + 1 ? run + 1 : 1;
        previous = day;
        streak.record = std::max(streak.record, run);
    }
    // The last run counts while it reaches today or yesterday.
    if (!days.empty() && previous <= today && previous >= today - 1) streak.current = run;
    return streak;
}

}  // namespace shell
