#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "core/Replay.h"
#include "engine/base/Result.h"
#include "engine/gfx/Texture.h"
#include "engine/tasks/BackgroundJob.h"

class ImageSelectorMessages;

// One export of a replay as an animated WebP: the folder asked for in the desktop's
// dialog (the data folder where there is none), the frames encoded on a worker thread
// with their progress, the file written there whole or not at all.
class ReplayExport {
public:
    static constexpr float kQuality = 60.0f;

    // `picture`: the board's picture with its grid lines.
    ReplayExport(core::Replay replay, std::shared_ptr<engine::Texture> picture);
    ~ReplayExport();

    // Takes the picked folder, then the worker's result; once per frame.
    void Poll();
    // What the player is told now: the progress, where the file went, or why not.
    std::string Message() const;
    bool Running() const { return state_ == State::Encoding; }
    bool Finished() const { return state_ != State::Picking && state_ != State::Encoding; }
    // The file written, once saved.
    const std::string& SavedPath() const { return saved_; }

    // The export's work, on any thread: the animation's file in `folder`, or what went wrong.
    static engine::Result<std::string> Write(const core::Replay& replay, const engine::Texture& picture,
                                             const std::string& folder, std::atomic<int>* done);

private:
    enum class State { Unavailable, Picking, Encoding, Saved, Failed };
    void Start(const std::string& folder);

    core::Replay replay_;
    std::shared_ptr<engine::Texture> picture_;
    State state_ = State::Picking;
    int frames_ = 1;
    std::shared_ptr<std::atomic<int>> done_ = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<ImageSelectorMessages> picked_;
    std::optional<engine::BackgroundJob<engine::Result<std::string>>> job_;
    std::string saved_;
};
