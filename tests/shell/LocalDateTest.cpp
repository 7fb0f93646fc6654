/*
 * Checks that a moment is turned into the calendar date of the local time zone, and that the daily
 * puzzle follows that date. LocalMoment builds moments from wall-clock times. The test then
 * compares the last second of one day with the first of the next, so it holds in whatever zone it
 * runs.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "shell/LocalDate.h"

namespace {

// The moment of a local wall-clock time, in whatever zone the test runs in.
std::time_t LocalMoment(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies. With 0, a summer
    // 23:59:59 could be read as standard time and land on the next day.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// The day turns at the player's own midnight, across a year's end and a leap day.
TEST(LocalDateTest, TheDayTurnsAtLocalMidnight) {
    const struct {
        core::CalendarDate before;
        core::CalendarDate after;
    } cases[] = {
        {{2027, 12, 31}, {2028, 1, 1}},
        {{2028, 2, 28}, {2028, 2, 29}},
        {{2028, 2, 29}, {2028, 3, 1}},
        {{2027, 6, 30}, {2027, 7, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before.year) + "-" + std::to_string(c.before.month) + "-" +
                     std::to_string(c.before.day));
        const std::time_t lastSecond = LocalMoment(c.before.year, c.before.month, c.before.day, 23, 59, 59);
        const std::time_t midnight = LocalMoment(c.after.year, c.after.month, c.after.day, 0, 0, 0);
        EXPECT_EQ(shell::LocalDateOf(lastSecond), c.before);
        EXPECT_EQ(shell::LocalDateOf(midnight), c.after);
        EXPECT_EQ(shell::LocalDateOf(midnight + 1), c.after);
        // Consecutive dates must have consecutive numbers, also from 2027-12-31 to 2028-1-1.
        EXPECT_EQ(core::DailyNumber(shell::LocalDateOf(midnight)), core::DailyNumber(c.before) + 1);
        // The other arguments are equal on both sides, so the date alone must change the puzzle.
        EXPECT_NE(core::DailyPuzzle(shell::LocalDateOf(lastSecond), 6, 30),
                  core::DailyPuzzle(shell::LocalDateOf(midnight), 6, 30));
    }
}

}  // namespace
