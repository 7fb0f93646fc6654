/*
 * Rates a win by its moves and keeps the best rating of each level in one text file per board
 * size. Keeping a rating reads the whole file, raises one entry and writes everything back.
 * Nothing is cached, so totals read the file again on each call.
 */
#include "shell/LevelStars.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string_view>

#include "engine/io/DataFolder.h"
#include "shell/NumberLines.h"
#include "shell/StoredFile.h"

namespace shell {

int StarsForWin(int moves, int shortest, bool hinted) {
    const double limit = std::max(shortest, 1);
    // With a shortest of 5, up to 7 moves (7.5 rounded down) earn 3 stars, or 2 if hinted; up to
    // 12 earn 2, and 13 earn 1.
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
    for (const NumberLine& line : ReadNumberLines(text)) {
        const auto& v = line.values;
        // One bad line rejects the whole text, not just its own level.
        if (v.size() != 2 || v[0] <= 0 || v[1] < 1 || v[1] > kMostStars) {
            return engine::Error{"line " + std::to_string(line.number) + ": \"" + std::string(line.text) +
                                 "\" is not a level and 1 to 3 stars"};
        }
        // If a level appears twice, the later line wins.
        stars[v[0]] = v[1];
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
    // A level not yet in the map enters with 0, so its first star counts as a gain. On the early
    // return that entry is dropped with the local map.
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
