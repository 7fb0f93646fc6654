/*
 * Cuts text at newlines and each line at single spaces, leaving callers to judge how many values
 * there are and their range. The lines returned hold views into the caller's text, which must
 * outlive them.
 */
#include "shell/NumberLines.h"

#include "engine/base/ParseNumber.h"

namespace shell {

std::vector<NumberLine> ReadNumberLines(std::string_view text) {
    std::vector<NumberLine> lines;
    int number = 0;
    for (std::size_t begin = 0; begin < text.size();) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(begin, end - begin);
        begin = end + 1;
        ++number;
        if (line.empty()) continue;
        NumberLine read{number, line, {}};
        for (std::size_t at = 0; at <= line.size();) {
            std::size_t space = line.find(' ', at);
            if (space == std::string_view::npos) space = line.size();
            const auto value = engine::ParseInt<std::int32_t>(line.substr(at, space - at));
            if (!value) {
                // Numbers already read are dropped, so "4 x" does not pass for a lone 4.
                read.values.clear();
                break;
            }
            read.values.push_back(*value);
            at = space + 1;
        }
        lines.push_back(std::move(read));
    }
    return lines;
}

}  // namespace shell
