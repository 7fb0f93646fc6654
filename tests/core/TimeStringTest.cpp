#include <gtest/gtest.h>

#include <limits>

#include "core/TimeString.h"

namespace {

TEST(TimeString, ClockTexts) {
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "00:00.0"},
        {12.25f, "00:12.2"},  // tenths truncated, not rounded
        {59.99f, "00:59.9"},
        {60.0f, "01:00.0"},
        {65.37f, "01:05.3"},
        {3599.5f, "59:59.5"},
        {3599.9f, "59:59.8"},  // single precision: 3599.9f is just below .9
        {3600.0f, "01:00:00.0"},
        {3725.5f, "01:02:05.5"},
        {359999.0f, "99:59:59.0"},
        {360000.0f, "100:00:00.0"},
        // Damaged saved times show clamped instead of overflowing.
        {-5.0f, "00:00.0"},
        {std::numeric_limits<float>::quiet_NaN(), "00:00.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(core::GetTimeStringFromValue(c.seconds, false), c.text);
    }
    EXPECT_EQ(core::GetTimeStringFromValue(std::numeric_limits<float>::infinity(), false).rfind("555555:", 0), 0u);
}

TEST(TimeString, UnitForm) {
    EXPECT_EQ(core::GetTimeStringFromValue(3725.5f, true), "1h02m05s");
    EXPECT_EQ(core::GetTimeStringFromValue(65.0f, true), "0h01m05s");
}

}  // namespace
