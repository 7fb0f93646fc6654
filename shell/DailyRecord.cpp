/*
 * Turns the daily results into text, one line of seven numbers a board, and back. Both directions
 * share the field order day, size, moves, tenths, hints, stars, solved-on day, so a change to one
 * needs the same change in the other. The first bad line fails the whole decoding, and its number
 * and text go into the error.
 */
#include "shell/DailyRecord.h"

#include <algorithm>

#include "core/DailyPuzzle.h"
#include "shell/LevelStars.h"
#include "shell/NumberLines.h"

namespace shell {
namespace {

bool IsDailySize(int size) {
    return std::find(std::begin(core::kDailySizes), std::end(core::kDailySizes), size) != std::end(core::kDailySizes);
}

engine::Error NotAResult(const NumberLine& line) {
    return engine::Error{"line " + std::to_string(line.number) + ": \"" + std::string(line.text) +
                         "\" is not a day, a daily size, moves, tenths, hints, 1 to 3 stars and a day"};
}

}  // namespace

std::string EncodeDailyResults(const DailyResults& results) {
    std::string text;
    // The map is sorted by day and then size, so equal results always give equal text.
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
    for (const NumberLine& line : ReadNumberLines(text)) {
        if (line.values.size() != 7) return NotAResult(line);
        const auto& v = line.values;
        const int day = v[0], size = v[1], moves = v[2], tenths = v[3], hints = v[4], stars = v[5], solvedOn = v[6];
        if (!IsDailySize(size) || moves < 0 || tenths < 0 || hints < 0 || stars < 1 || stars > kMostStars) {
            return NotAResult(line);
        }
        // When two lines name the same day and size, the later one wins.
        results[{day, size}] = DailyResult{moves, tenths, hints, stars, solvedOn};
    }
    return results;
}

}  // namespace shell
