/*
 * Checks that number parsing takes a text only as a whole and otherwise gives back a failed
 * result, and that the result type carries either a value or a message. The integer cases sit in a
 * table that pairs each text with its number, or with nothing where the text must be refused. The
 * float cases and the result type have tests of their own.
 */
#include "engine/base/ParseNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

TEST(ParseInt, TakesASignedDecimalTextWholeWithinRange) {
    // The smallest value is spelled -2147483647 - 1 because C++ reads 2147483648 as a literal, too
    // big for a 32-bit int, before it applies the minus.
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"0", 0},        {"42", 42},      {"-7", -7},          {"+12", 12},
        {"007", 7},      {"2147483647", 2147483647},           {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},     {"-2147483649", std::nullopt},
        {"", std::nullopt},  {"+", std::nullopt},   {"-", std::nullopt},   {"+-1", std::nullopt},
        {"++1", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt}, {"12x", std::nullopt},
        {"0x10", std::nullopt}, {"1.0", std::nullopt}, {"1e3", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        const auto parsed = engine::ParseInt<std::int32_t>(text);
        EXPECT_EQ(parsed.ok(), expected.has_value()) << '"' << text << '"';
        if (expected && parsed) {
            EXPECT_EQ(*parsed, *expected) << text;
        }
        // A refusal must quote the text it refused, so even the empty text shows up in the
        // message, as a pair of quotes.
        if (!parsed) {
            EXPECT_NE(parsed.error().find(std::string("\"") + text + "\""), std::string::npos) << parsed.error();
        }
    }
    EXPECT_NE(engine::ParseInt<std::int32_t>("2147483648").error().find("out of range"), std::string::npos);
    // A minus sign is refused for an unsigned type, not wrapped round to a huge value.
    EXPECT_FALSE(engine::ParseInt<unsigned>("-1"));
    EXPECT_EQ(engine::ParseInt<std::int64_t>("638000000000000000").value(), 638000000000000000);
}

TEST(ParseFloat, RefusesWhatIsNotAFiniteNumber) {
    EXPECT_FLOAT_EQ(engine::ParseFloat<float>("0.25").value(), 0.25f);
    EXPECT_FLOAT_EQ(engine::ParseFloat<float>("+1e-3").value(), 0.001f);
    EXPECT_FLOAT_EQ(engine::ParseFloat<float>("-3").value(), -3.0f);
    for (const char* text : {"", "nan", "inf", "1e99", "1,5", " 1", "x"}) {
        EXPECT_FALSE(engine::ParseFloat<float>(text)) << text;
    }
}

TEST(Result, CarriesTheValueOrTheMessageWithItsPlace) {
    engine::Result<int> failed = engine::Error{"at byte 4: bad tag"};
    EXPECT_EQ(failed.value_or(9), 9);
    EXPECT_EQ(std::move(failed).Within("level_status_3x3").error(), "level_status_3x3: at byte 4: bad tag");
    const engine::Result<int> good = 5;
    EXPECT_TRUE(good);
    EXPECT_EQ(good.error(), "");
    EXPECT_FALSE(engine::Status(engine::Error{"disk full"}));
    EXPECT_TRUE(engine::Status());
}

}  // namespace
