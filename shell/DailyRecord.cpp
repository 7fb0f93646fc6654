#include "shell/DailyRecord.h"

#include <algorithm>
#include <array>

#include "core/DailyPuzzle.h"
#include "engine/base/ParseNumber.h"
#include "shell/LevelStars.h"

namespace shell {
namespace {

bool IsDailySize(int size) {
    return std::find(std::begin(core::kDailySizes), std::end(core::kDailySizes), size) != std::end(core::kDailySizes);
}

}  // namespace

std::string EncodeDailyResults(const DailyResults& results) {
    std::string text;
    for (const auto& [key, r] : results) {
        text += std::to_string(key.first) + " " + std::to_string(key.second) + " " + std::to_string(r.moves) + " " +
                std::to_string(r.tenths) + " " + std::to_string(r.hints) + " " + std::to_string(r.stars) + " " +
                std::to_string(r.solvedOn) + "\n";
    }
    return text;
}

engine::Result<DailyResults> DecodeDailyResults(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    DailyResults results;
    int lineNumber = 0;
    for (std::size_t begin = 0; begin < text.size();) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(begin, end - begin);
        begin = end + 1;
        ++lineNumber;
        if (line.empty()) continue;
        std::array<std::int64_t, 7> field{};
        std::size_t count = 0;
        bool numbers = true;
        for (std::size_t at = 0; at <= line.size() && numbers;) {
            std::size_t space = line.find(' ', at);
            if (space == std::string_view::npos) space = line.size();
            const auto number = engine::ParseInt<std::int32_t>(line.substr(at, space - at));
            numbers = number && count < field.size();
            if (numbers) field[count++] = *number;
            at = space + 1;
        }
        const auto [day, size, moves, tenths, hints, stars, solvedOn] = field;
        if (!numbers || count != field.size() || !IsDailySize(static_cast<int>(size)) || moves < 0 || tenths < 0 ||
            hints < 0 || stars < 1 || stars > kMostStars) {
            return engine::Error{"line " + std::to_string(lineNumber) + ": \"" + std::string(line) +
                                 "\" is not a day, a daily size, moves, tenths, hints, 1 to 3 stars and a day"};
        }
        results[{static_cast<int>(day), static_cast<int>(size)}] =
            DailyResult{static_cast<int>(moves), tenths, static_cast<int>(hints), static_cast<int>(stars),
                        static_cast<int>(solvedOn)};
    }
    return results;
}

}  // namespace shell
