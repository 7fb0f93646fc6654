#pragma once

#include <string>

#include "shell/DailyRecord.h"

// The daily results kept in the data folder, and the streak of days the player came back.
namespace shell {

std::string DailyResultsPath();
// None when the file is missing or damaged (then set aside).
DailyResults LoadDailyResults();
// Keeps the result unless the board holds a better one (more stars, then fewer moves,
// then less time); the first day it was solved on stays. True when it was written.
bool KeepDailyResult(int day, int size, const DailyResult& result);

struct DailyStreak {
    int current = 0;  // the run of days ending today, or yesterday while today is open
    int record = 0;   // the longest run there has been
};
// Days count when a board of theirs was solved on the day itself: playing a past day
// later fills the calendar, not the streak.
DailyStreak StreakOf(const DailyResults& results, int today);

}  // namespace shell
