#include "shell/LevelStars.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string_view>

#include "engine/base/ParseNumber.h"
#include "engine/io/DataFolder.h"
#include "shell/StoredFile.h"

namespace shell {

int StarsForWin(int moves, int shortest, bool hinted) {
    const double limit = std::max(shortest, 1);
    if (!hinted && moves <= std::floor(limit * kThreeStarsFactor)) return 3;
    if (moves <= std::floor(limit * kTwoStarsFactor)) return 2;
    return 1;
}

std::string EncodeLevelStars(const LevelStarsMap& stars) {
    std::string text;
    for (const auto& [level, count] : stars) text += std::to_string(level) + " " + std::to_string(count) + "\n";
    return text;
}

engine::Result<LevelStarsMap> DecodeLevelStars(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    LevelStarsMap stars;
    int lineNumber = 0;
    for (std::size_t begin = 0; begin < text.size();) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(begin, end - begin);
        begin = end + 1;
        ++lineNumber;
        if (line.empty()) continue;
        const std::size_t space = line.find(' ');
        const auto level = engine::ParseInt<int>(line.substr(0, space));
        const auto count = space == std::string_view::npos ? engine::Result<int>(engine::Error{"no count"})
                                                           : engine::ParseInt<int>(line.substr(space + 1));
        if (!level || !count || *level <= 0 || *count < 1 || *count > kMostStars) {
            return engine::Error{"line " + std::to_string(lineNumber) + ": \"" + std::string(line) +
                                 "\" is not a level and 1 to 3 stars"};
        }
        stars[*level] = *count;
    }
    return stars;
}

std::string LevelStarsFileName(int size) {
    const std::string n = std::to_string(size);
    return "level_stars_" + n + "x" + n;
}

std::string LevelStarsPath(int size) { return engine::JoinPath(engine::DataFolder::Path(), LevelStarsFileName(size)); }

LevelStarsMap LoadLevelStars(int size) {
    StoredFile<LevelStarsMap> stored = LoadStoredFile(LevelStarsPath(size), DecodeLevelStars);
    return stored.value ? std::move(*stored.value) : LevelStarsMap{};
}

bool KeepLevelStars(int size, int level, int stars) {
    LevelStarsMap kept = LoadLevelStars(size);
    int& best = kept[level];
    if (stars <= best) return false;
    best = std::clamp(stars, 1, kMostStars);
    return SaveStoredFile(LevelStarsPath(size), EncodeLevelStars(kept));
}

int TotalLevelStars(int size) {
    int total = 0;
    for (const auto& [level, count] : LoadLevelStars(size)) total += count;
    return total;
}

}  // namespace shell
