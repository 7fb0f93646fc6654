#include "shell/UserDataText.h"

#include <charconv>
#include <system_error>

#include "engine/base/ParseNumber.h"

namespace user_data_text {

int ParseInt32(std::string_view text) { return engine::ParseInt<std::int32_t>(engine::TrimSpace(text)).value_or(0); }

float ParseFloat(std::string_view text) { return engine::ParseFloat<float>(engine::TrimSpace(text)).value_or(0.0f); }

engine::Result<std::int64_t> ParseInt64(std::string_view text) {
    return engine::ParseInt<std::int64_t>(engine::TrimSpace(text));
}

bool ParseBool(std::string_view text) { return engine::TrimSpace(text) == "1"; }

std::string FormatFloat(float value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

}  // namespace user_data_text
