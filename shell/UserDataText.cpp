/*
 * Converts between document text and values; parsing trims white space first, and the plain int
 * and float forms turn failure into 0.
 */
#include "shell/UserDataText.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/base/ParseNumber.h"

namespace user_data_text {

int ParseInt32(std::string_view text) { return engine::ParseInt<std::int32_t>(engine::TrimSpace(text)).value_or(0); }

float ParseFloat(std::string_view text) { return engine::ParseFloat<float>(engine::TrimSpace(text)).value_or(0.0f); }

engine::Result<std::int64_t> ParseInt64(std::string_view text) {
    return engine::ParseInt<std::int64_t>(engine::TrimSpace(text));
}

engine::Result<double> ParseWideNumber(std::string_view text) {
    text = engine::TrimSpace(text);
    // std::from_chars takes no leading plus, so "+5" loses it here, while "+-5" keeps it and is
    // refused as not a number.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, status] = std::from_chars(text.data(), end, value);
    // Out of the double's range still names a number: its sign says which way.
    if (stop != end || text.empty() || (status != std::errc() && status != std::errc::result_out_of_range)) {
        return engine::Error{engine::Quoted(text) + " is not a number"};
    }
    if (status == std::errc::result_out_of_range) {
        // Out of range can mean too small or too large. A minus after the exponent mark tells the
        // small case: "1e-400" gives 0, "-1e400" gives minus infinity.
        if (text.find_first_of("eE") != std::string_view::npos && text.find("-", text.find_first_of("eE")) != std::string_view::npos)
            return 0.0;  // too small to tell from zero
        return text.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    return value;
}

bool ParseBool(std::string_view text) { return engine::TrimSpace(text) == "1"; }

std::string FormatFloat(float value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    // std::to_chars writes no terminating zero, so the string is built from its end pointer.
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

}  // namespace user_data_text
