#pragma once

#include <optional>

#include "core/PuzzleCode.h"

namespace core {

// A day of the player's own calendar.
struct CalendarDate {
    int year = 2027;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length

    bool operator==(const CalendarDate&) const = default;
};

// The sizes a day offers a board of.
inline constexpr int kDailySizes[] = {4, 6};

// Days since the first daily puzzle, that day being 1; earlier days count down from 0.
int DailyNumber(const CalendarDate& date);
CalendarDate DateOfDailyNumber(int number);
bool IsValidDate(const CalendarDate& date);

// The day's board of a size: one of the game's own pictures 1..pictureCount and a seed,
// the same for every player on that date. Nothing for a size the day does not offer,
// an invalid date or no pictures.
std::optional<PuzzleCode> DailyPuzzle(const CalendarDate& date, int size, int pictureCount);

}  // namespace core
