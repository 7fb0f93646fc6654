#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "core/DailyPuzzle.h"
#include "shell/DailyResults.h"
#include "shell/LevelStars.h"

namespace {

int Day(int year, int month, int day) { return core::DailyNumber({year, month, day}); }

// The streak counts days whose own board was solved on them, in a row up to today or
// yesterday; the record is the longest such run ever.
TEST(DailyStreakRule, CountsDaysInARowSolvedOnTheDay) {
    struct Case {
        const char* name;
        std::vector<core::CalendarDate> solved;  // each solved on its own day
        core::CalendarDate today;
        int current, record;
    };
    const Case cases[] = {
        {"nothing solved", {}, {2027, 3, 10}, 0, 0},
        {"today alone", {{2027, 3, 10}}, {2027, 3, 10}, 1, 1},
        {"yesterday alone, today still open", {{2027, 3, 9}}, {2027, 3, 10}, 1, 1},
        {"the day before yesterday is a break", {{2027, 3, 8}}, {2027, 3, 10}, 0, 1},
        {"a gap ends the older run",
         {{2027, 3, 1}, {2027, 3, 2}, {2027, 3, 3}, {2027, 3, 4}, {2027, 3, 7}, {2027, 3, 8}},
         {2027, 3, 8}, 2, 4},
        {"across a year's end", {{2027, 12, 30}, {2027, 12, 31}, {2028, 1, 1}, {2028, 1, 2}}, {2028, 1, 2}, 4, 4},
        {"across a leap day", {{2028, 2, 28}, {2028, 2, 29}, {2028, 3, 1}}, {2028, 3, 2}, 3, 3},
        {"across a month's end, broken since", {{2027, 1, 31}, {2027, 2, 1}}, {2027, 2, 3}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell::DailyResults results;
        for (const core::CalendarDate& date : c.solved) {
            const int day = core::DailyNumber(date);
            results[{day, 4}] = shell::DailyResult{20, 300, 0, 3, day};
        }
        const shell::DailyStreak streak = shell::StreakOf(results, core::DailyNumber(c.today));
        EXPECT_EQ(streak.current, c.current);
        EXPECT_EQ(streak.record, c.record);
    }
}

// A past day's board played later fills the calendar but not the streak; both sizes of one
// day count once.
TEST(DailyStreakRule, APastDayPlayedLaterAndASecondSizeAddNothing) {
    const int today = Day(2027, 5, 20);
    shell::DailyResults results;
    results[{today, 4}] = {20, 300, 0, 3, today};
    results[{today, 6}] = {60, 900, 2, 2, today};
    results[{today - 1, 4}] = {25, 400, 0, 2, today};
    EXPECT_EQ(shell::StreakOf(results, today).current, 1);
    EXPECT_EQ(shell::StreakOf(results, today).record, 1);
}

class DailyResultsFile : public GameObjectFixture {};

// Results live only in their file, so they survive a new process; a board keeps its best
// result and the day it was first solved on.
TEST_F(DailyResultsFile, EachBoardKeepsItsBestResultAcrossARestart) {
    const int day = Day(2027, 6, 1);
    EXPECT_TRUE(shell::KeepDailyResult(day, 4, {30, 612, 1, 2, day}));
    EXPECT_TRUE(shell::KeepDailyResult(day, 6, {80, 2000, 0, 1, day + 2}));
    EXPECT_FALSE(shell::KeepDailyResult(day, 4, {31, 500, 0, 2, day + 1})) << "more moves at the same stars";
    EXPECT_TRUE(shell::KeepDailyResult(day, 4, {24, 700, 0, 3, day + 1})) << "more stars";
    const shell::DailyResults expected{{{day, 4}, {24, 700, 0, 3, day}}, {{day, 6}, {80, 2000, 0, 1, day + 2}}};
    EXPECT_EQ(shell::LoadDailyResults(), expected);
    const std::vector<std::uint8_t> file = ReadDataFile("daily_results");
    const std::string d = std::to_string(day);
    EXPECT_EQ(std::string(file.begin(), file.end()),
              d + " 4 24 700 0 3 " + d + "\n" + d + " 6 80 2000 0 1 " + std::to_string(day + 2) + "\n");
}

// A damaged file is set aside whole and the results start again; no other file is touched.
TEST_F(DailyResultsFile, ADamagedFileIsKeptAsideAndNothingElseIsLost) {
    ASSERT_TRUE(shell::KeepLevelStars(3, 1, 3));
    const std::vector<std::string> damaged = {
        "412 4 23 415 0 3\n", "412 5 23 415 0 3 412\n", "412 4 23 415 0 4 412\n", "412 4 -1 415 0 3 412\n",
        "412 4 23 41.5 0 3 412\n", "412 4 23 415 0 3 412 9\n", "four\n",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        WriteDataFile("daily_results", std::vector<std::uint8_t>(text.begin(), text.end()));
        std::filesystem::remove(DataFile("daily_results.bad"));
        EXPECT_EQ(shell::LoadDailyResults(), shell::DailyResults{});
        const std::vector<std::uint8_t> aside = ReadDataFile("daily_results.bad");
        EXPECT_EQ(std::string(aside.begin(), aside.end()), text);
        EXPECT_TRUE(shell::KeepDailyResult(412, 6, {50, 900, 0, 2, 412})) << "the results save again";
        EXPECT_EQ(shell::LoadDailyResults(), (shell::DailyResults{{{412, 6}, {50, 900, 0, 2, 412}}}));
        EXPECT_EQ(shell::LoadLevelStars(3), (shell::LevelStarsMap{{1, 3}}));
    }
}

}  // namespace
