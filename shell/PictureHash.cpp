/*
 * Folds a picture's size and colours byte by byte into a 64-bit hash, then reduces that to the
 * width a puzzle code has room for.
 */
#include "shell/PictureHash.h"

#include "core/PuzzleCode.h"

namespace {

// 64-bit FNV-1a.
constexpr std::uint64_t kOffset = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

void Mix(std::uint64_t& hash, std::uint8_t byte) {
    hash = (hash ^ byte) * kPrime;
}

// Shifts take the low byte first whatever the machine's byte order.
void MixInt(std::uint64_t& hash, int value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) Mix(hash, static_cast<std::uint8_t>(bits >> shift));
}

}  // namespace

std::uint32_t PictureHash(const engine::Texture& picture) {
    // With the size mixed in, 2x3 and 3x2 pictures of equal pixels start from different states.
    std::uint64_t hash = kOffset;
    MixInt(hash, picture.width());
    MixInt(hash, picture.height());
    // Red, green and blue only: alpha is not part of what the board shows.
    const std::size_t step = static_cast<std::size_t>(picture.bytesPerPixel());
    const auto data = picture.data();
    for (std::size_t at = 0; at + 2 < data.size(); at += step) {
        Mix(hash, data[at]);
        Mix(hash, data[at + 1]);
        Mix(hash, data[at + 2]);
    }
    // Folding the upper bits down lets them affect the result before the mask cuts them off.
    return static_cast<std::uint32_t>((hash ^ (hash >> 30) ^ (hash >> 60)) & core::kPictureHashMask);
}
