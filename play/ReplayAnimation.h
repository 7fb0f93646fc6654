#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Replay.h"
#include "engine/gfx/Texture.h"

namespace play {

// A replay as the frames of an animation of the board alone: the shuffled board, then
// each move sliding in kSlideFrames (the last one settled, held until the next move's
// time, a long pause shortened), the whole picture held at the end. Any thread.
class ReplayAnimation {
public:
    static constexpr int kSide = 480;
    static constexpr int kSlideFrames = 4;
    static constexpr int kSlideFrameMs = 40;
    static constexpr int kLongestHoldMs = 1500;
    static constexpr int kStartMs = 1000;
    static constexpr int kEndMs = 2500;

    // `picture`: the board's picture, grid lines drawn, cut into the replay's N × N blocks.
    ReplayAnimation(core::Replay replay, const engine::Texture& picture);

    static int FrameCount(const core::Replay& replay) {
        return 1 + static_cast<int>(replay.moves.size()) * kSlideFrames;
    }
    int FrameCount() const { return FrameCount(replay_); }
    // Frame `index` as kSide × kSide RGBA rows from the top; how long it shows.
    int Draw(int index, std::vector<std::uint8_t>& rgba) const;

private:
    // How long the board after `moves` moves shows before the next one starts.
    int HoldMs(std::size_t moves) const;

    core::Replay replay_;
    std::shared_ptr<engine::Texture> picture_;  // kSide square, RGBA
};

}  // namespace play
