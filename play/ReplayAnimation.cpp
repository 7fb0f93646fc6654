/*
 * Renders a single frame of a replay by itself: the frame index is split into a move and a step,
 * the board before that move is rebuilt, and each output pixel is traced back to the picture pixel
 * it shows. Working backwards needs no backup copy for a block crossing the edge, since the
 * wrapped coordinate finds it. The constructor scales the picture once, and HoldMs times the
 * settled frames.
 */
#include "play/ReplayAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/TextureScale.h"

namespace play {

ReplayAnimation::ReplayAnimation(core::Replay replay, const engine::Texture& picture)
    : replay_(std::move(replay)) {
    std::shared_ptr<engine::Texture> scaled = engine::ScaleTexture(picture, kSide, kSide);
    // If scaling fails, picture_ stays null and Draw gives a blank frame.
    picture_ = scaled ? scaled->ConvertedTo(engine::TextureFormat::RGBA32) : nullptr;
}

int ReplayAnimation::HoldMs(std::size_t moves) const {
    if (moves >= replay_.moves.size()) return kEndMs;
    const std::int64_t before = moves > 0 ? replay_.moves[moves - 1].tenths : 0;
    // Stamps are tenths of a second, and the slide's own 160 ms is taken out of the gap: stamps 20
    // and 27 leave 540. Equal stamps give -160, which the clamp lifts to one slide frame, or to
    // kStartMs before the first move.
    const std::int64_t gap = (replay_.moves[moves].tenths - before) * 100 - kSlideFrames * kSlideFrameMs;
    if (moves == 0) return static_cast<int>(std::clamp<std::int64_t>(gap, kStartMs, kLongestHoldMs));
    return static_cast<int>(std::clamp<std::int64_t>(gap, kSlideFrameMs, kLongestHoldMs));
}

int ReplayAnimation::Draw(int index, std::vector<std::uint8_t>& rgba) const {
    const int n = replay_.start.mSize;
    // Cleared first, so a refused index still yields a full-sized transparent frame.
    rgba.assign(static_cast<std::size_t>(kSide) * kSide * 4, 0);
    if (!picture_ || n < core::Board::kMinSize || index < 0 || index >= FrameCount()) return kEndMs;
    // Frame 0 is the shuffle; then move m's frames 1 + m·kSlideFrames … .
    const std::size_t move = index == 0 ? 0 : static_cast<std::size_t>((index - 1) / kSlideFrames);
    // Index 7, for example, is move 1 at step 3.
    const int step = index == 0 ? 0 : (index - 1) % kSlideFrames + 1;
    const core::Board board = core::BoardAfter(replay_, move);
    const float cell = static_cast<float>(kSide) / static_cast<float>(n);
    // The sliding line's blocks stand `shift` along it from their places on the board
    // before the move, wrapping round; at the last step they are the board after it.
    const core::Move* sliding = step > 0 ? &replay_.moves[move].move : nullptr;
    const bool row = sliding != nullptr && sliding->mDir == core::BlockMoveDirection::Enum_Horizontal;
    const float shift = sliding ? static_cast<float>(sliding->mOffset) * cell * static_cast<float>(step) /
                                      static_cast<float>(kSlideFrames)
                                : 0.0f;
    const int lineIndex = sliding ? (row ? sliding->mIndex / n : sliding->mIndex % n) : -1;
    const std::span<const std::uint8_t> source = picture_->data();
    const auto wrap = [](float v) { return v - std::floor(v / static_cast<float>(kSide)) * static_cast<float>(kSide); };
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Board space: x to the right, y up from the bottom row.
            float bx = static_cast<float>(x) + 0.5f;
            float by = static_cast<float>(kSide - 1 - y) + 0.5f;
            const int column = std::min(n - 1, static_cast<int>(bx / cell));
            const int cellRow = std::min(n - 1, static_cast<int>(by / cell));
            // Looks back to where the pixel's content stood before the slide: with n 4, offset 1
            // and step 2 the shift is 60, so bx 30.5 wraps to 450.5, in column 3.
            if (row && cellRow == lineIndex) bx = wrap(bx - shift);
            if (!row && sliding && column == lineIndex) by = wrap(by - shift);
            const int placeColumn = std::min(n - 1, static_cast<int>(bx / cell));
            const int placeRow = std::min(n - 1, static_cast<int>(by / cell));
            const int home = board.mCells[static_cast<std::size_t>(placeRow * n + placeColumn)];
            // Moves the point by whole cells from its place to the block's home: with n 4, home 5
            // at place 0 adds 120 to both coordinates.
            const float sx = static_cast<float>(home % n - placeColumn) * cell + bx;
            const float sy = static_cast<float>(home / n - placeRow) * cell + by;
            const int px = std::clamp(static_cast<int>(sx), 0, kSide - 1);
            const int py = std::clamp(static_cast<int>(sy), 0, kSide - 1);
            // py counts rows from the bottom, like the board, while y in the output counts from
            // the top.
            const std::size_t from = (static_cast<std::size_t>(py) * kSide + static_cast<std::size_t>(px)) * 4;
            const std::size_t to = (static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)) * 4;
            std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(from), 4, rgba.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return step == 0 || step == kSlideFrames ? HoldMs(index == 0 ? 0 : move + 1) : kSlideFrameMs;
}

}  // namespace play
