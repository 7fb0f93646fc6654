/*
 * Resizes a texture by bilinear sampling directly on its bytes. The sample positions depend only
 * on the column or the row, so they are worked out once per axis and reused for every pixel.
 * ScaleTexture checks its input, allocates the target and fills it in one go; ScaleTextureRows
 * does the sampling and can also be called band by band. Target rows do not depend on each other,
 * so bands give the same bytes as a single pass.
 */
#include "engine/gfx/TextureScale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/io/Log.h"

namespace engine {
namespace {

// Where one target column (or row) samples the source: the two texels either side of
// the sample point, clamped at the edges, and the weight of the second. The arithmetic
// is that of Texture::GetPixelBilinear, so both give the same bytes.
struct Tap {
    std::size_t first;
    std::size_t second;
    float weight;
};

// Scaling 2 texels to 4, i = 2 samples at 2 / 4 * 2 - 0.5 = 0.5: texels 0 and 1, weight 0.5. For i
// = 0 the point is -0.5, and both texels clamp to 0, so the weight no longer matters.
std::vector<Tap> Taps(int target, int source) {
    std::vector<Tap> taps(static_cast<std::size_t>(target));
    for (int i = 0; i < target; ++i) {
        const float at =
            static_cast<float>(i) / static_cast<float>(target) * static_cast<float>(source) - 0.5f;
        // A plain cast would round -0.5 to 0 and make the weight negative; floor keeps it from 0
        // up to 1.
        const float below = std::floor(at);
        const int first = static_cast<int>(below);
        const auto clamp = [source](int texel) {
            return static_cast<std::size_t>(std::clamp(texel, 0, source - 1));
        };
        taps[static_cast<std::size_t>(i)] = {clamp(first), clamp(first + 1), at - below};
    }
    return taps;
}

float Lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

// ByteToChannel for every byte, without a division per channel.
const std::array<float, 256>& Channels() {
    // Filled on the first call and shared by later ones.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> values{};
        for (int i = 0; i < 256; ++i)
            values[static_cast<std::size_t>(i)] = ByteToChannel(static_cast<std::uint8_t>(i));
        return values;
    }();
    return table;
}

}  // namespace

std::shared_ptr<Texture> ScaleTexture(const Texture& source, int targetWidth, int targetHeight) {
    if (targetWidth < 1 || targetHeight < 1) {
        Log::Error("ScaleTexture: target size " + std::to_string(targetWidth) + " x " +
                   std::to_string(targetHeight) + " is empty");
        return nullptr;
    }
    if (!source.isReadable()) {
        Log::Error("ScaleTexture: texture " + source.name() + " is not readable");
        return nullptr;
    }
    auto scaled = std::make_shared<Texture>(targetWidth, targetHeight, source.format());
    // With no texels to sample, clamping to source - 1 would have an upper bound below its lower
    // one, so the target is filled with the clear colour instead.
    if (source.width() == 0 || source.height() == 0) {
        scaled->FillRect(0, 0, targetWidth, targetHeight, Color::Clear());
        scaled->Apply();
        return scaled;
    }
    ScaleTextureRows(source, *scaled, 0, targetHeight);
    scaled->Apply();
    return scaled;
}

// Makes none of ScaleTexture's checks: the source needs at least one texel, and the target must
// share its format because one channel count steps through both. Rows outside the target are cut
// off. After the last band the caller applies the target.
void ScaleTextureRows(const Texture& source, Texture& target, int firstRow, int endRow) {
    // Straight over the bytes: a mark is scaled for every block of a board.
    const std::vector<Tap> columns = Taps(target.width(), source.width());
    const std::vector<Tap> rows = Taps(target.height(), source.height());
    const std::size_t channels = static_cast<std::size_t>(source.bytesPerPixel());
    const std::size_t stride = static_cast<std::size_t>(source.width()) * channels;
    const std::array<float, 256>& channel = Channels();
    const std::uint8_t* in = source.data().data();
    const int from = std::max(firstRow, 0);
    std::uint8_t* out = target.mutableData().data() + static_cast<std::size_t>(from) * target.width() * channels;
    for (int y = from; y < std::min(endRow, target.height()); ++y) {
        const Tap& row = rows[static_cast<std::size_t>(y)];
        const std::uint8_t* bottom = in + row.first * stride;
        const std::uint8_t* top = in + row.second * stride;
        for (const Tap& column : columns) {
            const std::size_t left = column.first * channels;
            const std::size_t right = column.second * channels;
            for (std::size_t c = 0; c < channels; ++c) {
                // Blends along x in the lower and the upper source row, then between the two along
                // y. Alpha is blended like any other channel, without weighting the colours by it.
                const float low = Lerp(channel[bottom[left + c]], channel[bottom[right + c]], column.weight);
                const float high = Lerp(channel[top[left + c]], channel[top[right + c]], column.weight);
                *out++ = ChannelToByte(Lerp(low, high, row.weight));
            }
        }
    }
}

}  // namespace engine
