#include "shell/UserDataText.h"

#include <charconv>
#include <system_error>

namespace user_data_text {
namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// from_chars takes a minus sign but no plus sign.
std::string_view WithoutPlus(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <typename T>
std::optional<T> Parse(std::string_view text) {
    text = WithoutPlus(Trim(text));
    if (text.empty()) return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

int ParseInt32(std::string_view text) { return Parse<std::int32_t>(text).value_or(0); }

float ParseFloat(std::string_view text) { return Parse<float>(text).value_or(0.0f); }

std::optional<std::int64_t> ParseInt64(std::string_view text) { return Parse<std::int64_t>(text); }

bool ParseBool(std::string_view text) { return Trim(text) == "1"; }

std::string FormatFloat(float value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

}  // namespace user_data_text
