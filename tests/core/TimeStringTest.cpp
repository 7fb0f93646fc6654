#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/TimeString.h"

namespace {

TEST(TimeString, ClockTexts) {
    // The tenths count is what the solves file keeps: the same digits as the text.
    struct Case {
        float seconds;
        const char* text;
        std::int64_t tenths;
    };
    const Case cases[] = {
        {0.0f, "00:00.0", 0},
        {12.25f, "00:12.2", 122},  // tenths truncated, not rounded
        {59.99f, "00:59.9", 599},
        {60.0f, "01:00.0", 600},
        {65.37f, "01:05.3", 653},
        {3599.5f, "59:59.5", 35995},
        {3599.9f, "59:59.8", 35998},  // single precision: 3599.9f is just below .9
        {3600.0f, "01:00:00.0", 36000},
        {3725.5f, "01:02:05.5", 37255},
        {359999.0f, "99:59:59.0", 3599990},
        {360000.0f, "100:00:00.0", 3600000},
        // Damaged saved times show clamped instead of overflowing.
        {-5.0f, "00:00.0", 0},
        {std::numeric_limits<float>::quiet_NaN(), "00:00.0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(core::GetTimeStringFromValue(c.seconds, false), c.text);
        EXPECT_EQ(core::ClockTenths(c.seconds), c.tenths);
        EXPECT_EQ(core::ClockText(c.tenths), c.text);
    }
    EXPECT_EQ(core::GetTimeStringFromValue(std::numeric_limits<float>::infinity(), false).rfind("555555:", 0), 0u);
}

TEST(TimeString, UnitForm) {
    EXPECT_EQ(core::GetTimeStringFromValue(3725.5f, true), "1h02m05s");
    EXPECT_EQ(core::GetTimeStringFromValue(65.0f, true), "0h01m05s");
}

}  // namespace
