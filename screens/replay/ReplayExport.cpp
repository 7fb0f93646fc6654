/*
 * Takes one replay from the choice of a folder to a written animation. The constructor ends in one
 * of three ways: Unavailable, Picking while a dialog is open, or Encoding when no dialog could be
 * asked. From there only Poll moves the state on, so it has to be called repeatedly, and Message
 * words whatever state it finds. The worker shares nothing but the done_ counter with this object:
 * the replay, the clone of the picture and the folder travel inside the job.
 */
#include "screens/replay/ReplayExport.h"

#include <chrono>
#include <ctime>

#include "engine/gfx/AnimatedWebP.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "play/ReplayAnimation.h"
#include "shell/FormatText.h"
#include "shell/GameConstValue.h"
#include "shell/ImageSelectorMessages.h"
#include "shell/LanguageManager.h"

namespace {

// "verotile-replay-6x6-20270103-041500.webp", in local time as the player's files are named.
std::string FileName(const core::Replay& replay) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 15 characters and a terminator, so 32 bytes leave room to spare.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string n = std::to_string(replay.start.mSize);
    return "verotile-replay-" + n + "x" + n + "-" + stamp + ".webp";
}

}  // namespace

ReplayExport::ReplayExport(core::Replay replay, std::shared_ptr<engine::Texture> picture)
    : replay_(std::move(replay)), picture_(std::move(picture)) {
    frames_ = play::ReplayAnimation::FrameCount(replay_);
    if (!engine::CanEncodeAnimatedWebP() || !picture_) {
        state_ = State::Unavailable;
        return;
    }
    // The callback owns a share of this queue, so a folder that comes after the export is gone
    // still has somewhere to land.
    auto picked = std::make_shared<ImageSelectorMessages>();
    const bool asked = engine::Platform::Current().PickFolder(
        LanguageManager::GetStringByKey("replay_export_title"), [picked](const std::string& folder) { picked->Append(folder); });
    // With a dialog open the state stays at its initial Picking until Poll finds a folder;
    // otherwise the work starts at once with the game's own folder.
    if (asked) {
        picked_ = std::move(picked);
        return;
    }
    Start(GameConstValue::GetGameFolderLocally());
}

ReplayExport::~ReplayExport() = default;

void ReplayExport::Start(const std::string& folder) {
    state_ = State::Encoding;
    // The counter is captured as a shared pointer, not through this, so it lives as long as the
    // job's closure does.
    job_.emplace([replay = replay_, picture = picture_->Clone(), folder, done = done_] {
        return Write(replay, *picture, folder, done.get());
    });
}

void ReplayExport::Poll() {
    if (state_ == State::Picking && picked_) {
        if (std::optional<std::string> folder = picked_->TakeFirst()) {
            picked_.reset();
            Start(*folder);
            return;  // the progress shows for a frame before the result is waited for
        }
    }
    // Start sets Encoding and fills job_ together, so job_ holds a value whenever the state gets
    // past the first test. The result is read only after isDone, which keeps the frame from
    // waiting on the worker.
    if (state_ != State::Encoding || !job_->isDone()) return;
    const engine::Result<std::string>& written = job_->result();
    if (written) {
        saved_ = *written;
        state_ = State::Saved;
        engine::Log::Info("replay: the animation is in " + saved_);
    } else {
        state_ = State::Failed;
        engine::Log::Error("replay: the animation was not saved: " + written.error());
    }
}

std::string ReplayExport::Message() const {
    switch (state_) {
        case State::Unavailable: return LanguageManager::GetStringByKey("replay_export_unavailable");
        case State::Picking: return LanguageManager::GetStringByKey("replay_export_title");
        case State::Encoding: {
            // Whole percents, rounded down: 13 of 40 frames show as 32. The test keeps an empty
            // animation from dividing by zero.
            const int percent = frames_ > 0 ? done_->load() * 100 / frames_ : 0;
            return FormatText(LanguageManager::GetStringByKey("replay_exporting"), {std::to_string(percent)});
        }
        case State::Saved: return FormatText(LanguageManager::GetStringByKey("replay_exported"), {saved_});
        case State::Failed: break;
    }
    return LanguageManager::GetStringByKey("replay_export_failed");
}

engine::Result<std::string> ReplayExport::Write(const core::Replay& replay, const engine::Texture& picture,
                                                const std::string& folder, std::atomic<int>* done) {
    const play::ReplayAnimation animation(replay, picture);
    engine::Result<std::vector<std::uint8_t>> encoded = engine::EncodeAnimatedWebP(
        play::ReplayAnimation::kSide, play::ReplayAnimation::kSide, animation.FrameCount(), kQuality,
        [&animation](int index, std::vector<std::uint8_t>& rgba) { return animation.Draw(index, rgba); },
        [done](int frames) {
            // A caller that wants no progress may pass null.
            if (done != nullptr) done->store(frames);
        });
    // A failed encoding returns before a path is made, so no file is written for it.
    if (!encoded) return engine::Error{encoded.error()};
    // The export says how it went; it is no save of the game's own.
    const engine::UntoldWrites untold;
    const std::string path = engine::JoinPath(folder, FileName(replay));
    if (engine::Status written = engine::WriteFileAtomically(path, *encoded); !written) {
        return engine::Error{written.error()};
    }
    return path;
}
