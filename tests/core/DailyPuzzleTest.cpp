/*
 * Turns dates into daily boards and checks that they stay put: dates and day numbers convert both
 * ways, a date with a board size and a picture count gives a puzzle code, and a day that does not
 * exist gives nothing. Where the identity of a board matters, the tests compare the encoded text,
 * so a change in the draw or in the code format shows up here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/DailyPuzzle.h"

namespace {

using core::CalendarDate;

std::string DailyCode(const CalendarDate& date, int size, int pictures = 30) {
    const auto code = core::DailyPuzzle(date, size, pictures);
    EXPECT_TRUE(code.has_value());
    // A missing code becomes an empty text, so the caller's comparison fails as well and no empty
    // optional is read.
    return code ? core::EncodePuzzleCode(*code).value_or("") : "";
}

// Pinned codes: a build whose generator, calendar or draw order drifts gives other
// players another board, which these catch.
TEST(DailyPuzzleTest, DatesGiveTheirPinnedBoards) {
    struct Case {
        CalendarDate date;
        int number;
        const char* code4;
        const char* code6;
    };
    // Day 1 is 1 January 2027. The other dates sit around a year end and a leap day: the 365 days
    // of 2027 make 1 January 2028 day 366, and 59 days later 29 February is 425, which moves 1
    // March to 426.
    const Case cases[] = {
        {{2027, 1, 1}, 1, "180J-R40Q-PT", "1C0V-FNRZ-PW"},
        {{2027, 12, 31}, 365, "180E-MWCG-QD", "1C0M-3NY2-FN"},
        {{2028, 1, 1}, 366, "1805-JE9Z-H7", "1C06-XAAP-42"},
        {{2028, 2, 28}, 424, "180T-6D1A-WA", "1C0V-YF25-NG"},
        {{2028, 2, 29}, 425, "1803-NYPZ-EG", "1C0S-1NHV-RN"},
        {{2028, 3, 1}, 426, "180D-PG71-QV", "1C0T-SGM0-MG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month) + "-" + std::to_string(c.date.day));
        EXPECT_EQ(core::DailyNumber(c.date), c.number);
        EXPECT_EQ(core::DateOfDailyNumber(c.number), c.date);
        EXPECT_EQ(DailyCode(c.date, 4), c.code4);
        EXPECT_EQ(DailyCode(c.date, 6), c.code6);
    }
}

TEST(DailyPuzzleTest, EachDayAndSizeHasItsOwnBoard) {
    std::set<std::string> codes;
    // Days 360 to 429 run from 26 December 2027 to 4 March 2028. With two sizes a day, that makes
    // 140 codes that must all differ.
    for (int number = 360; number < 430; ++number) {
        const CalendarDate date = core::DateOfDailyNumber(number);
        const auto four = core::DailyPuzzle(date, 4, 30);
        const auto six = core::DailyPuzzle(date, 6, 30);
        ASSERT_TRUE(four && six);
        EXPECT_EQ(four->size, 4);
        EXPECT_EQ(six->size, 6);
        EXPECT_NE(four->picture, six->picture) << number;
        for (const auto* code : {&*four, &*six}) {
            EXPECT_GE(code->picture, 1u);
            EXPECT_LE(code->picture, 30u);
            EXPECT_TRUE(codes.insert(core::EncodePuzzleCode(*code).value_or("")).second) << number;
        }
    }
}

TEST(DailyPuzzleTest, RefusesWhatNoDayOffers) {
    EXPECT_FALSE(core::DailyPuzzle({2027, 3, 4}, 5, 30));
    EXPECT_FALSE(core::DailyPuzzle({2027, 3, 4}, 4, 0));
    EXPECT_FALSE(core::DailyPuzzle({2027, 2, 29}, 4, 30));
    EXPECT_FALSE(core::DailyPuzzle({2027, 13, 1}, 6, 30));
    // One picture serves both sizes.
    const auto four = core::DailyPuzzle({2027, 3, 4}, 4, 1);
    const auto six = core::DailyPuzzle({2027, 3, 4}, 6, 1);
    ASSERT_TRUE(four && six);
    EXPECT_EQ(four->picture, 1u);
    EXPECT_EQ(six->picture, 1u);
}

}  // namespace
