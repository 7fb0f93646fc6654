#pragma once

#include <array>
#include <string>

#include "engine/gfx/Texture.h"

namespace tools {

// Tiles a player cannot tell apart: two tiles of one cut whose 12 × 12 area means differ
// by less than 10/255 on average over every channel.
inline constexpr int kTwinSignatureSide = 12;
inline constexpr float kTwinDifference = 10.0f / 255.0f;
// The finest cut is where look-alike tiles hurt most; a picture over this fails the build.
inline constexpr int kTwinLimitCut = 9;
inline constexpr int kTwinLimit = 8;

// How many tiles of the cut × cut grid have at least one near twin in the same picture.
int NearTwinTiles(const engine::Texture& picture, int cut);

// Near-twin counts of one picture for the cuts 3 × 3 … 9 × 9.
struct TwinCounts {
    std::array<int, 7> byCut{};
    int At(int cut) const { return byCut[static_cast<std::size_t>(cut - 3)]; }
    bool WithinLimit() const { return At(kTwinLimitCut) <= kTwinLimit; }
};
TwinCounts CountNearTwins(const engine::Texture& picture);
// "3x3 0/9  4x4 1/16 ... 9x9 5/81".
std::string FormatTwinCounts(const TwinCounts& counts);
// Logs the counts of level picture `number`; false, with an error naming it, when it
// has more near twins than the limit allows.
bool ReportNearTwins(int number, const TwinCounts& counts);

}  // namespace tools
