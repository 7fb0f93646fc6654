/*
 * Finds grid tiles of a picture that look alike, and turns the result into a report and a pass or
 * fail. NearTwinTiles handles one grid size: it shrinks each tile to a small signature, then
 * compares the signatures pairwise. CountNearTwins runs it for the cuts 3 to 9, and
 * ReportNearTwins logs the formatted counts and checks them against the limit.
 */
#include "tools/make-assets/NearTwins.h"

#include <cmath>
#include <vector>

#include "engine/io/Log.h"
#include "tools/make-assets/Raster.h"

namespace tools {

int NearTwinTiles(const engine::Texture& picture, int cut) {
    // Guarantees tiles of at least one pixel. The divisions below round down, so a 1080 picture
    // cut by 7 has tiles of 154 pixels and leaves 2 pixels over on one edge of each axis, which
    // belong to no tile.
    if (cut < 1 || picture.width() < cut || picture.height() < cut) return 0;
    const int tileWidth = picture.width() / cut;
    const int tileHeight = picture.height() / cut;
    const int channels = picture.bytesPerPixel();
    std::vector<std::vector<float>> signatures;
    for (int row = 0; row < cut; ++row) {
        for (int column = 0; column < cut; ++column) {
            const auto tile = picture.CopyRect(column * tileWidth, row * tileHeight, tileWidth, tileHeight);
            const auto small = ResizeByArea(*tile, kTwinSignatureSide, kTwinSignatureSide);
            std::vector<float> signature;
            const auto data = small->data();
            for (std::size_t i = 0; i < data.size(); ++i) {
                if (channels == 4 && i % 4 == 3) continue;  // alpha is not what a player sees
                signature.push_back(static_cast<float>(data[i]) / 255.0f);
            }
            signatures.push_back(std::move(signature));
        }
    }
    std::vector<bool> twin(signatures.size(), false);
    // Marks tiles, not pairs: three tiles that all match each other add 3 to the count.
    for (std::size_t a = 0; a < signatures.size(); ++a) {
        for (std::size_t b = a + 1; b < signatures.size(); ++b) {
            float sum = 0.0f;
            for (std::size_t i = 0; i < signatures[a].size(); ++i) sum += std::abs(signatures[a][i] - signatures[b][i]);
            // An RGB signature has 12 × 12 × 3 = 432 values, so two tiles are twins while their
            // summed difference stays below about 16.9.
            if (sum / static_cast<float>(signatures[a].size()) < kTwinDifference) twin[a] = twin[b] = true;
        }
    }
    int count = 0;
    for (const bool t : twin) count += t ? 1 : 0;
    return count;
}

TwinCounts CountNearTwins(const engine::Texture& picture) {
    TwinCounts counts;
    for (int cut = 3; cut <= 9; ++cut) counts.byCut[static_cast<std::size_t>(cut - 3)] = NearTwinTiles(picture, cut);
    return counts;
}

std::string FormatTwinCounts(const TwinCounts& counts) {
    std::string text;
    for (int cut = 3; cut <= 9; ++cut) {
        if (!text.empty()) text += "  ";
        text += std::to_string(cut) + "x" + std::to_string(cut) + " " + std::to_string(counts.At(cut)) + "/" +
                std::to_string(cut * cut);
    }
    return text;
}

bool ReportNearTwins(int number, const TwinCounts& counts) {
    const std::string line = "level picture " + std::to_string(number) + " near twins: " + FormatTwinCounts(counts);
    // The limit itself still passes: 8 twins at 9x9 return true, 9 return false.
    if (counts.WithinLimit()) {
        engine::Log::Info(line);
        return true;
    }
    engine::Log::Error(line + ": more than " + std::to_string(kTwinLimit) + " at " + std::to_string(kTwinLimitCut) +
                       "x" + std::to_string(kTwinLimitCut));
    return false;
}

}  // namespace tools
