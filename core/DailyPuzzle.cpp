/*
 * Turns a calendar date into that day's puzzle code for a given board size. The date becomes a day
 * number, the number seeds one random sequence, and a picture and a shuffle seed are drawn from it
 * for the sizes in turn. The same date, size and picture count therefore give the same code, while
 * a different picture count can change it.
 */
#include "core/DailyPuzzle.h"

#include <algorithm>
#include <iterator>

namespace core {
namespace {

// Days from 1970-01-01 in the proleptic Gregorian calendar, in plain integer arithmetic
// so that every build counts alike.
int DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, which puts the leap day last: 2027-01-01 is day 306 of year
    // 2026 and comes out as 20819.
    y -= m <= 2 ? 1 : 0;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CalendarDate CivilFromDays(int z) {
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp < 10 ? mp + 3 : mp - 9;
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// The first day of daily puzzles: 2027-01-01.
constexpr int kFirstDay = 20819;

}  // namespace

bool IsValidDate(const CalendarDate& date) {
    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1) return false;
    // An impossible day spills into the next month and comes back different: 2027-02-30 returns as
    // 2027-03-02.
    return CivilFromDays(DaysFromCivil(date.year, date.month, date.day)) == date;
}

int DailyNumber(const CalendarDate& date) {
    // 2027-01-01 is number 1 and the day before it is 0.
    return DaysFromCivil(date.year, date.month, date.day) - kFirstDay + 1;
}

CalendarDate DateOfDailyNumber(int number) {
    return CivilFromDays(number + kFirstDay - 1);
}

std::optional<PuzzleCode> DailyPuzzle(const CalendarDate& date, int size, int pictureCount) {
    const auto* offered = std::find(std::begin(kDailySizes), std::end(kDailySizes), size);
    if (offered == std::end(kDailySizes) || pictureCount < 1 || !IsValidDate(date)) return std::nullopt;
    pictureCount = std::min(pictureCount, static_cast<int>(kMaxBuiltInPicture));
    // One draw sequence per day for all its sizes, so the sizes show different pictures
    // whenever there are two to show.
    engine::Random random(DailyNumber(date));
    PuzzleCode code;
    int previous = 0;
    for (const int each : kDailySizes) {
        int picture = 0;
        if (previous == 0 || pictureCount == 1) {
            picture = random.Range(1, pictureCount + 1);
        } else {
            picture = random.Range(1, pictureCount);
            // Skips the previous size's picture: with 5 pictures and 3 used last, a draw of 1 to 4
            // becomes 1, 2, 4 or 5.
            if (picture >= previous) ++picture;
        }
        // Drawn even for sizes not asked for, so that later sizes get the same values whichever
        // one is requested.
        const std::int32_t seed = DrawPuzzleSeed(random);
        if (each == size) code = PuzzleCode{size, PictureSource::BuiltIn, static_cast<std::uint32_t>(picture), seed};
        previous = picture;
    }
    return code;
}

}  // namespace core
