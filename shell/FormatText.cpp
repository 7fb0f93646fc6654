/*
 * Copies the format character by character and swaps in a value where a valid placeholder begins.
 * Inserted values are not scanned again, so braces inside them stay as they are.
 */
#include "shell/FormatText.h"

#include "engine/base/ParseNumber.h"

std::string FormatText(std::string_view format, const std::vector<std::string>& values) {
    std::string text;
    text.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const std::size_t close = format[i] == '{' ? format.find('}', i) : std::string_view::npos;
        // Allows one or two characters between the braces: in "{12}" the closing brace is 3 places
        // on and passes, in "{123}" it is 4 and the text stays as written.
        if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
            const std::string_view digits = format.substr(i + 1, close - i - 1);
            const auto index = engine::ParseInt<std::size_t>(digits);
            // Digits only: "{+1}" is no placeholder.
            if (index && digits.front() != '+' && *index < values.size()) {
                text += values[*index];
                i = close;
                continue;
            }
        }
        text += format[i];
    }
    return text;
}
