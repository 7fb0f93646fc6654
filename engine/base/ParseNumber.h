#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/base/Result.h"

namespace engine {

// The text in double quotes, for error messages. Built by appending: GCC 12 warns
// falsely (-Wrestrict) about `"\"" + std::string(...)` in optimised builds.
inline std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

// The one integer parser for every text the game reads: an optional sign ('+' or '-')
// and decimal digits, the whole text, within the range of T. White space is not part of
// a number; callers whose format allows it around one trim it first (TrimSpace).
template <std::integral T>
Result<T> ParseInt(std::string_view text) {
    std::string_view digits = text;
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    T value{};
    const char* end = digits.data() + digits.size();
    const auto [stop, status] = std::from_chars(digits.data(), end, value);
    if (status == std::errc::result_out_of_range && stop == end) {
        return Error{Quoted(text) + " is out of range"};
    }
    if (digits.empty() || status != std::errc() || stop != end) {
        return Error{Quoted(text) + " is not a whole number"};
    }
    return value;
}

// A finite decimal number ("0.25", "-3", "1e-3"), the whole text, with an optional sign.
template <std::floating_point T>
Result<T> ParseFloat(std::string_view text) {
    std::string_view digits = text;
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    T value{};
    const char* end = digits.data() + digits.size();
    const auto [stop, status] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || status != std::errc() || stop != end || !std::isfinite(value)) {
        return Error{Quoted(text) + " is not a number"};
    }
    return value;
}

// The text without the ASCII white space around it.
inline std::string_view TrimSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace engine
