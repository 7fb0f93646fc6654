#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "engine/base/Result.h"

// Stars for campaign wins: 1 to 3 by the player's moves against the shortest solution the
// game knows for the level's starting board, and the best count of every level of a size
// in a file of its own, "level_stars_NxN" beside the progress files.
namespace shell {

// Within these multiples of the shortest known solution a win earns 3 (without hints) or 2 stars.
inline constexpr double kThreeStarsFactor = 1.5;
inline constexpr double kTwoStarsFactor = 2.5;
inline constexpr int kMostStars = 3;

// `shortest` 0 or less means nothing is known: the win earns the stars of matching it.
int StarsForWin(int moves, int shortest, bool hinted);

// Level number to its best star count (1 to 3), one "LEVEL STARS" line each.
using LevelStarsMap = std::map<int, int>;
std::string EncodeLevelStars(const LevelStarsMap& stars);
// A line that is not two numbers, or a count outside 1 to 3, is damage.
engine::Result<LevelStarsMap> DecodeLevelStars(std::span<const std::uint8_t> bytes);

std::string LevelStarsFileName(int size);
std::string LevelStarsPath(int size);
// The stars kept for a size; none when the file is missing or damaged (then set aside).
LevelStarsMap LoadLevelStars(int size);
// Keeps the count when it beats the level's stored one; true when it did.
bool KeepLevelStars(int size, int level, int stars);
// Stars of every level of a size added up.
int TotalLevelStars(int size);

}  // namespace shell
