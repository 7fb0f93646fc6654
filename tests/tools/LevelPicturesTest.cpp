/*
 * Holds the generated level pictures to what a puzzle needs: fixed size, format and name, equal
 * pixels on each run, and blocks that can be told apart. For that last test each block of the 9 ×
 * 9 cut is boiled down to a coarse grid of mean colours by BlockSignatures. Spread then measures
 * the contrast inside one signature, and Difference the distance between two.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/io/Log.h"
#include "tools/make-assets/pictures/LevelPictures.h"

namespace {

constexpr int kCut = 9;
constexpr int kCells = 6;  // a block's signature: the mean colour of 6 × 6 cells

using Signature = std::array<float, kCells * kCells * 3>;

// Cell means see structure rather than the fine grain every picture carries.
std::vector<Signature> BlockSignatures(const engine::Texture& picture) {
    // Integer division drops what is left over on the right and at the last rows. The cut test
    // passes 540 pixels, which divides evenly: blocks of 60 and cells of 10 pixels. The height is
    // taken to equal the width.
    const int block = picture.width() / kCut;
    const int cell = block / kCells;
    const auto data = picture.data();
    std::vector<Signature> signatures;
    for (int by = 0; by < kCut; ++by) {
        for (int bx = 0; bx < kCut; ++bx) {
            Signature s{};
            for (int cy = 0; cy < kCells; ++cy) {
                for (int cx = 0; cx < kCells; ++cx) {
                    // Three floats per cell, row by row: cell (cx 2, cy 1) starts at (1 * 6 + 2) *
                    // 3 = 24.
                    const std::size_t slot = static_cast<std::size_t>((cy * kCells + cx) * 3);
                    for (int y = 0; y < cell; ++y) {
                        for (int x = 0; x < cell; ++x) {
                            const int px = bx * block + cx * cell + x;
                            const int py = by * block + cy * cell + y;
                            const std::size_t at = (static_cast<std::size_t>(py) * static_cast<std::size_t>(picture.width()) +
                                                    static_cast<std::size_t>(px)) * 3u;
                            for (std::size_t ch = 0; ch < 3; ++ch) s[slot + ch] += data[at + ch] / 255.0f;
                        }
                    }
                    for (std::size_t ch = 0; ch < 3; ++ch) s[slot + ch] /= static_cast<float>(cell * cell);
                }
            }
            // Blocks are stored row by row, so index 10 in a failure message is the second block
            // of the second row.
            signatures.push_back(s);
        }
    }
    return signatures;
}

// The largest contrast within one channel. Channels are kept apart because a plain orange block
// has unequal red and blue, yet no detail.
float Spread(const Signature& s) {
    float spread = 0.0f;
    for (std::size_t ch = 0; ch < 3; ++ch) {
        // Cell means lie in 0..1, so these starting values give way to the first cell.
        float lo = 1.0f, hi = 0.0f;
        for (std::size_t i = ch; i < s.size(); i += 3) {
            lo = std::min(lo, s[i]);
            hi = std::max(hi, s[i]);
        }
        spread = std::max(spread, hi - lo);
    }
    return spread;
}

// The mean over all 108 values: a limit of 0.01 is about 2.5 steps of 255 per channel and cell.
float Difference(const Signature& a, const Signature& b) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
    return sum / static_cast<float>(a.size());
}

TEST(LevelPictures, ThereAreAtLeastThirty) { EXPECT_GE(art::LevelPictureCount(), 30); }

// Painters run on several threads; the same number must still give the same pixels.
TEST(LevelPictures, SquareRgbNamedAndDeterministic) {
    for (int number = 1; number <= art::LevelPictureCount(); ++number) {
        const engine::Texture a = art::GenerateLevelPicture(number, 90);
        const engine::Texture b = art::GenerateLevelPicture(number, 90);
        EXPECT_EQ(a.width(), 90);
        EXPECT_EQ(a.height(), 90);
        EXPECT_EQ(a.format(), engine::TextureFormat::RGB24);
        EXPECT_EQ(a.name(), std::to_string(number));
        EXPECT_TRUE(std::equal(a.data().begin(), a.data().end(), b.data().begin(), b.data().end())) << number;
    }
}

TEST(LevelPictures, NumberOutOfRangeDrawsPictureOneAndSaysSo) {
    // Errors logged by earlier tests would otherwise satisfy the check below.
    engine::Log::Clear();
    const engine::Texture fallback = art::GenerateLevelPicture(art::LevelPictureCount() + 1, 36);
    const engine::Texture first = art::GenerateLevelPicture(1, 36);
    EXPECT_TRUE(engine::Log::ContainsError("does not exist"));
    EXPECT_TRUE(std::equal(fallback.data().begin(), fallback.data().end(), first.data().begin(), first.data().end()));
}

// A player must be able to place every block of a 9 × 9 cut: no block may be flat
// and no two blocks may look alike.
TEST(LevelPictures, EveryBlockOfANineByNineCutHasDetailAndIsUnique) {
    for (int number = 1; number <= art::LevelPictureCount(); ++number) {
        const auto blocks = BlockSignatures(art::GenerateLevelPicture(number, 540));
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_GT(Spread(blocks[i]), 0.03f) << "picture " << number << " block " << i << " is flat";
            // Each pair is compared once: 81 blocks give 3240 pairs per picture.
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_GT(Difference(blocks[i], blocks[j]), 0.01f)
                    << "picture " << number << " blocks " << j << " and " << i << " look alike";
            }
        }
    }
}

}  // namespace
