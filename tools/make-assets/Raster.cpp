/*
 * Resizes textures, blends one over another and unpacks 32-bit ARGB rows, all on the CPU. Resizing
 * works one axis at a time: AreaTaps lists the weighted source indices for each target column and
 * row, and ResizeByArea applies the column lists first and the row lists to that result. Texture
 * rows are indexed as packed without gaps; only the raw ARGB input brings its own pitch.
 */
#include "tools/make-assets/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tools {
namespace {

// For each target index, the source indices it covers with their weights (summing to 1).
struct Tap {
    int index;
    float weight;
};

// Maps each target index to the span from t * scale to (t + 1) * scale and weights every source
// pixel by its share of that span. Shrinking 5 to 2 gives a scale of 2.5: target 0 takes pixels 0
// and 1 at 0.4 and pixel 2 at 0.2, target 1 takes pixel 2 at 0.2 and pixels 3 and 4 at 0.4.
std::vector<std::vector<Tap>> AreaTaps(int sourceSize, int targetSize) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(targetSize));
    const double scale = static_cast<double>(sourceSize) / targetSize;
    for (int t = 0; t < targetSize; ++t) {
        const double begin = t * scale;
        const double end = std::max(begin + 1e-9, (t + 1) * scale);
        if (scale < 1.0) {  // stretching: the one source pixel under the target centre
            // Stretching 2 to 4 picks pixels 0, 0, 1, 1, so enlarged pictures repeat pixels and
            // are not smoothed.
            taps[t].push_back({std::min(static_cast<int>((t + 0.5) * scale), sourceSize - 1), 1.0f});
            continue;
        }
        for (int s = static_cast<int>(begin); s < sourceSize && s < end; ++s) {
            const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
            if (covered > 0) taps[t].push_back({s, static_cast<float>(covered / (end - begin))});
        }
    }
    return taps;
}

}  // namespace

std::shared_ptr<engine::Texture> ResizeByArea(const engine::Texture& source, int width, int height) {
    const int channels = source.bytesPerPixel();
    const auto columns = AreaTaps(source.width(), width);
    const auto rows = AreaTaps(source.height(), height);
    const auto in = source.data();
    // Horizontal pass into floats, then the vertical pass into bytes.
    std::vector<float> wide(static_cast<std::size_t>(width) * source.height() * channels);
    // Keeps the source height and changes only the width; floats hold the fractions, so rounding
    // happens once, at the end.
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < width; ++x) {
            float* out = &wide[(static_cast<std::size_t>(y) * width + x) * channels];
            for (const Tap& tap : columns[x]) {
                const std::uint8_t* p = &in[(static_cast<std::size_t>(y) * source.width() + tap.index) * channels];
                // Colours weighted by alpha, so that transparent pixels add no dark fringe.
                const float alpha = channels == 4 ? p[3] / 255.0f : 1.0f;
                for (int c = 0; c < 3; ++c) out[c] += tap.weight * alpha * p[c];
                if (channels == 4) out[3] += tap.weight * p[3];
            }
        }
    }
    auto result = std::make_shared<engine::Texture>(width, height, source.format());
    result->SetName(source.name());
    auto out = result->mutableData();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (const Tap& tap : rows[y]) {
                const float* p = &wide[(static_cast<std::size_t>(tap.index) * width + x) * channels];
                for (int c = 0; c < channels; ++c) sum[c] += tap.weight * p[c];
            }
            if (channels == 4) {
                const float alpha = sum[3] / 255.0f;
                // Divides the alpha weighting out again. An opaque 200 averaged with a transparent
                // pixel sums to 100 at alpha 0.5, which gives back 200; where alpha is 0 the
                // colour becomes black instead of a division by zero.
                for (int c = 0; c < 3; ++c) sum[c] = alpha > 0 ? sum[c] / alpha : 0.0f;
            }
            std::uint8_t* o = &out[(static_cast<std::size_t>(y) * width + x) * channels];
            // Adding 0.5 before the cast rounds to nearest, and the clamp keeps small float
            // overshoots within a byte.
            for (int c = 0; c < channels; ++c) o[c] = static_cast<std::uint8_t>(std::clamp(sum[c] + 0.5f, 0.0f, 255.0f));
        }
    }
    result->Apply();
    return result;
}

void DrawOver(engine::Texture& target, const engine::Texture& source, int x, int y) {
    const int from = source.bytesPerPixel();
    const int to = target.bytesPerPixel();
    const auto in = source.data();
    auto out = target.mutableData();
    // Negative offsets skip the source pixels that fall outside: with y = -3 the loop starts at
    // source row 3, which lands on target row 0.
    for (int row = std::max(0, -y); row < source.height() && y + row < target.height(); ++row) {
        for (int column = std::max(0, -x); column < source.width() && x + column < target.width(); ++column) {
            const std::uint8_t* s = &in[(static_cast<std::size_t>(row) * source.width() + column) * from];
            std::uint8_t* d = &out[(static_cast<std::size_t>(y + row) * target.width() + x + column) * to];
            const int alpha = from == 4 ? s[3] : 255;
            // Adding 127 makes the integer division round to nearest: 200 at alpha 128 over 100
            // gives 38427 / 255, stored as 150.
            for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>((s[c] * alpha + d[c] * (255 - alpha) + 127) / 255);
            // Coverage adds up without passing 255: alpha 128 over 128 gives 128 + 64 = 192.
            if (to == 4) d[3] = static_cast<std::uint8_t>(alpha + (d[3] * (255 - alpha) + 127) / 255);
        }
    }
}

std::shared_ptr<engine::Texture> FromArgbRows(const unsigned char* rows, int width, int height, int pitch,
                                              bool premultiplied) {
    auto texture = std::make_shared<engine::Texture>(width, height, engine::TextureFormat::RGBA32);
    auto out = texture->mutableData();
    for (int row = 0; row < height; ++row) {
        const unsigned char* line = rows + static_cast<std::size_t>(row) * pitch;
        std::uint8_t* o = &out[static_cast<std::size_t>(height - 1 - row) * width * 4];
        for (int x = 0; x < width; ++x, o += 4) {
            std::uint32_t argb;
            // Copying into an integer avoids any alignment demand on the rows, and the shifts
            // below then hold for either byte order.
            std::memcpy(&argb, line + static_cast<std::size_t>(x) * 4, 4);
            const std::uint32_t a = argb >> 24;
            std::uint32_t rgb[3] = {(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF};
            for (int c = 0; c < 3; ++c) {
                // Scales a premultiplied channel back up: 64 at alpha 128 becomes 16384 / 128 =
                // 128. The cap covers channels larger than their alpha, and alpha 0 must not reach
                // the division.
                if (premultiplied) rgb[c] = a == 0 ? 0 : std::min<std::uint32_t>(255, (rgb[c] * 255 + a / 2) / a);
                o[c] = static_cast<std::uint8_t>(rgb[c]);
            }
            o[3] = static_cast<std::uint8_t>(a);
        }
    }
    return texture;
}

}  // namespace tools
