/*
 * Shrinks a picture by a whole factor while its rows arrive one at a time, top row first. AddRow
 * adds each pixel into one running sum per output channel, and EmitBox turns the sums into a row
 * of averages once enough input rows are in, then clears them. Output is filled from the texture's
 * last row down to row 0, and Finish marks it changed.
 */
#include "engine/gfx/RowShrink.h"

#include <algorithm>
#include <cstring>

namespace engine {

// Rounds the division up: a side of 5000 with maxSide 2048 gives 7047 / 2048 = 3, hence 1667
// pixels. A maxSide below 1 means no limit.
int ShrinkFactor(int width, int height, int maxSide) {
    const int side = std::max(width, height);
    return maxSide < 1 || side <= maxSide ? 1 : (side + maxSide - 1) / maxSide;
}

RowShrink::RowShrink(int width, int height, TextureFormat format, int factor)
    : width_(width),
      height_(height),
      factor_(std::max(factor, 1)),
      channels_(format == TextureFormat::RGB24 ? 3 : 4),
      texture_(std::make_shared<Texture>((width + factor_ - 1) / factor_, (height + factor_ - 1) / factor_, format)) {
    if (factor_ > 1) sums_.assign(static_cast<std::size_t>(texture_->width()) * channels_, 0);
}

void RowShrink::AddRow(const std::uint8_t* row) {
    if (rowsIn_ >= height_) return;
    ++rowsIn_;
    const std::size_t outBytes = static_cast<std::size_t>(texture_->width()) * channels_;
    if (factor_ == 1) {
        // Texture rows run bottom-up.
        std::memcpy(texture_->mutableData().data() + static_cast<std::size_t>(height_ - rowsIn_) * outBytes, row,
                    outBytes);
        return;
    }
    const int channels = channels_;
    std::uint64_t* sum = sums_.data();
    for (int x = 0, inBox = 0; x < width_; ++x) {
        for (int c = 0; c < channels; ++c) sum[c] += row[c];
        row += channels;
        if (++inBox == factor_) {
            inBox = 0;
            sum += channels;
        }
    }
    // The last input row also closes a box that is not full, so leftover rows still reach the
    // texture.
    if (++rowsInBox_ == factor_ || rowsIn_ == height_) EmitBox();
}

void RowShrink::EmitBox() {
    const int outWidth = texture_->width();
    const std::size_t outBytes = static_cast<std::size_t>(outWidth) * channels_;
    ++rowsOut_;
    std::uint8_t* out = texture_->mutableData().data() + static_cast<std::size_t>(texture_->height() - rowsOut_) * outBytes;
    for (int box = 0; box < outWidth; ++box) {
        // The last box may be narrower: width 10 and factor 4 leave 10 - 8 = 2 columns for box 2.
        const int columns = std::min(factor_, width_ - box * factor_);
        const auto count = static_cast<std::uint64_t>(columns) * static_cast<std::uint64_t>(rowsInBox_);
        for (int c = 0; c < channels_; ++c) {
            // Adding half the count rounds to nearest: a sum of 7 over 4 pixels gives 9 / 4 = 2.
            std::uint64_t& sum = sums_[static_cast<std::size_t>(box) * channels_ + c];
            *out++ = static_cast<std::uint8_t>((sum + count / 2) / count);
            sum = 0;
        }
    }
    rowsInBox_ = 0;
}

std::shared_ptr<Texture> RowShrink::Finish() {
    texture_->Apply();
    return texture_;
}

}  // namespace engine
