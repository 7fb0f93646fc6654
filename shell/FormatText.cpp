#include "shell/FormatText.h"

std::string FormatText(std::string_view format, const std::vector<std::string>& values) {
    std::string text;
    text.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const std::size_t close = format[i] == '{' ? format.find('}', i) : std::string_view::npos;
        if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
            const std::string_view digits = format.substr(i + 1, close - i - 1);
            if (digits.find_first_not_of("0123456789") == std::string_view::npos) {
                const std::size_t index = std::stoul(std::string(digits));
                if (index < values.size()) {
                    text += values[index];
                    i = close;
                    continue;
                }
            }
        }
        text += format[i];
    }
    return text;
}
