/*
 * Plays a recorded game back on the ordinary game board. Awake takes over the replay left for this
 * scene, Start finds its picture, and CreateCurrentGame builds the board with the overrides
 * supplying the picture and the recorded start. From then on Update advances clockTenths_, and the
 * Play task makes each move once the clock has reached its time. position_, clockTenths_ and
 * playing_ are shared by playback, seeking and the controls, so a jump has to set all three and
 * restart Play.
 */
#include "screens/replay/ReplayController.h"

#include <algorithm>
#include <cmath>

#include "core/TimeString.h"
#include "engine/assets/AssetBundle.h"
#include "engine/base/ParseNumber.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/scene/BindOperation.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "screens/UiBuilder.h"
#include "screens/replay/ReplayExport.h"
#include "shell/FormatText.h"
#include "shell/Game.h"
#include "shell/GameConstValue.h"
#include "shell/LanguageManager.h"
#include "shell/PictureHash.h"
#include "shell/Preferences.h"
#include "shell/SceneFlow.h"

namespace {

engine::Text* TextOf(const GameLogicBase::ObjectRef& object) {
    engine::GameObject* found = object.get();
    return found != nullptr ? found->GetComponent<engine::Text>() : nullptr;
}

// The picture a solves line names: one of the game's own, or an imported one found by
// the hash of its pixels.
std::shared_ptr<engine::Texture> FindPicture(const std::string& id) {
    // The prefix is 8 characters long, so "picture-12" yields 12 and loads the sprite named "12".
    // Anything but a number after it finds no picture.
    if (id.starts_with("picture-")) {
        Game* game = Game::Instance();
        const auto number = engine::ParseInt<int>(std::string_view(id).substr(8));
        if (game == nullptr || !game->mLargeImageAssetBundle || !number) return nullptr;
        auto sprite = game->mLargeImageAssetBundle->LoadSprite(std::to_string(*number));
        return sprite ? sprite->texture() : nullptr;
    }
    // Imported pictures are numbered from 1, and the first that does not load ends the search, so
    // one behind a gap is not found. Each picture is loaded and hashed in turn, which makes a late
    // match slow.
    for (int k = 1;; ++k) {
        const std::string path = engine::JoinPath(Game::GetLargeImageDir(), std::to_string(k));
        std::shared_ptr<engine::Texture> texture = Game::LoadImageFromFile(path);
        if (!texture) return nullptr;
        if (shell::ImportedPictureId(PictureHash(*texture)) == id) return texture;
    }
}

}  // namespace

ReplayController::ReplayController() = default;
ReplayController::~ReplayController() = default;

void ReplayController::BindOperations(engine::World& world) {
    GameLogicBase::BindOperations(world);
    using engine::BindOperation;
    const std::string name = "ReplayController";
    using R = ReplayController;
    BindOperation<R>(world, name, "OnPlayButtonClicked", &R::OnPlayButtonClicked);
    BindOperation<R>(world, name, "OnSpeedButtonClicked", &R::OnSpeedButtonClicked);
    BindOperation<R>(world, name, "OnExportButtonClicked", &R::OnExportButtonClicked);
}

void ReplayController::Awake() {
    GameLogicBase::Awake();
    if (!Game::mIsReady) return;
    watching_ = std::move(shell::gReplayToWatch);
    // A moved-from holder may still count as filled. The reset makes sure a later visit does not
    // find this replay again.
    shell::gReplayToWatch.reset();
}

void ReplayController::Start() {
    if (!Game::mIsReady) return;
    if (!watching_) {
        engine::Log::Error("replay: no replay to show");
        world().LoadScene(GameConstValue::SceneNameHome);
        return;
    }
    picture_ = FindPicture(watching_->replay.picture);
    if (!picture_) {
        engine::Log::Error("replay: the picture " + watching_->replay.picture + " is not there");
        if (engine::Text* title = TextOf(mTitleText)) title->text = LanguageManager::GetStringByKey("replay_no_picture");
        // The screen stays open with the message. ready_ is not set on this path, so play, seek
        // and export do nothing, while the back button still works.
        return;
    }
    const core::Replay& replay = watching_->replay;
    if (engine::Text* title = TextOf(mTitleText)) {
        const std::string n = std::to_string(replay.start.mSize);
        // Mode names serve as language keys themselves; campaign alone is mapped to a key of its
        // own.
        const std::string mode = replay.mode == "campaign" ? "replay_campaign" : replay.mode;
        title->text = LanguageManager::GetStringByKey(mode) + " \xc2\xb7 " + n + "x" + n;
    }
    if (!ResetForNewGame()) return;
    StartTask(CreateCurrentGame());
}

engine::Task ReplayController::CreateCurrentGame() {
    const int n = watching_->replay.start.mSize;
    mColumnCount = mRowCount = n;
    const float width = mGameAreaImage ? mGameAreaImage->rect().sizeDelta.x : 0.0f;
    // Square blocks across the area's width: 900 wide at n = 4 gives 225. Without an area image
    // the size is 0.
    mBlockSize = {width / static_cast<float>(n), width / static_cast<float>(n)};
    co_await BuildAndShuffleBoard();
    // The board is the replay's alone: no drag, hint or key moves it.
    mOprLocked = true;
    // Playback starts by itself, but only if the board came out at the replay's size. Otherwise
    // playing_ stays false and Play waits before the first move.
    ready_ = mBoard.mSize == n;
    playing_ = ready_;
    ShowControls();
    RestartPlayback();
}

engine::Task ReplayController::CreateBlockList() {
    const engine::Texture& picture = *picture_;
    co_await BuildBlocksFrom(engine::Sprite::Create(
        picture_, engine::Rect(0.0f, 0.0f, static_cast<float>(picture.width()), static_cast<float>(picture.height())),
        {0.5f, 0.5f}, picture.name()));
}

// Puts up the recorded start at once instead of shuffling, since the moves fit no other
// arrangement. The co_return makes this a task that is finished as soon as it has run.
engine::Task ReplayController::DisruptSlowly() {
    ShowBoardNow(watching_->replay.start);
    co_return;
}

void ReplayController::OnBackButtonClicked() {
    world().LoadScene(watching_ && !watching_->backScene.empty() ? watching_->backScene : GameConstValue::SceneNameHome);
}

void ReplayController::OnPlayButtonClicked() {
    if (!ready_) return;
    // Pressing play at the end starts over. SeekTo clears playing_, so it has to come before the
    // flip, which then turns playback on.
    if (!playing_ && position_ == watching_->replay.moves.size()) SeekTo(0.0f);
    playing_ = !playing_;
    ShowControls();
}

void ReplayController::OnSpeedButtonClicked() {
    speedIndex_ = (speedIndex_ + 1) % std::size(kSpeeds);
    ShowControls();
}

void ReplayController::SeekTo(float fraction) {
    if (!ready_) return;
    const core::Replay& replay = watching_->replay;
    // Rounds to the nearest move: 0.26 of 10 moves is 2.6 and lands on 3. Values outside 0 to 1
    // are clamped, so the position never passes the last move.
    position_ = static_cast<std::size_t>(std::lround(std::clamp(fraction, 0.0f, 1.0f) *
                                                     static_cast<float>(replay.moves.size())));
    playing_ = false;
    ShowBoardNow(core::BoardAfter(replay, position_));
    // The clock goes to the time of the last move already made, so the wait for the next one is
    // the recorded pause between them.
    clockTenths_ = position_ > 0 ? static_cast<double>(replay.moves[position_ - 1].tenths) : 0.0;
    RestartPlayback();
    ShowControls();
}

void ReplayController::RestartPlayback() {
    // The old task may be waiting for a move that is no longer next, and two running tasks would
    // both advance position_.
    StopTask(play_);
    play_ = StartTask(Play());
}

engine::Task ReplayController::Play() {
    const core::Replay& replay = watching_->replay;
    while (position_ < replay.moves.size()) {
        const core::ReplayMove& next = replay.moves[position_];
        // next refers into the replay held by watching_, which must not be replaced while Play
        // runs. The clock goes on during a move's animation, so moves recorded close together
        // follow each other without a pause.
        co_await engine::WaitUntil([this, &next] { return playing_ && clockTenths_ >= static_cast<double>(next.tenths); });
        const int frames = shell::AnimationFrames(GameConstValue::SolutionStepFrames / Speed());
        co_await PlayReplayMove(next.move, frames);
        ++position_;
        ShowControls();
    }
    playing_ = false;
    ShowControls();
}

void ReplayController::Update() {
    if (engine::Input::GetKeyUp(engine::Key::Escape)) {
        OnBackButtonClicked();
        return;
    }
    if (playing_ && watching_) {
        const double end = static_cast<double>(watching_->replay.LastTenths());
        // Seconds times 10 gives tenths: half a second at speed 2 adds 10. The clock stops at the
        // replay's end.
        clockTenths_ = std::min(end, clockTenths_ + world().time().deltaTime() * 10.0 * Speed());
        ShowControls();
    }
    if (export_) {
        export_->Poll();
        if (engine::Text* text = TextOf(mExportText)) text->text = export_->Message();
        if (engine::GameObject* button = mExportButton.get()) button->SetActive(!export_->Running());
    }
}

void ReplayController::ShowControls() {
    if (!watching_) return;
    const core::Replay& replay = watching_->replay;
    const std::size_t count = replay.moves.size();
    // A replay without moves counts as done, which also avoids dividing by zero.
    const float done = count > 0 ? static_cast<float>(position_) / static_cast<float>(count) : 1.0f;
    if (engine::Text* moves = TextOf(mMovesLabel)) {
        moves->text = FormatText(LanguageManager::GetStringByKey("replay_moves"),
                                 {std::to_string(position_), std::to_string(count)});
    }
    if (engine::Text* clock = TextOf(mClockLabel)) {
        clock->text = core::ClockText(static_cast<std::int64_t>(clockTenths_)) + " / " + core::ClockText(replay.LastTenths());
    }
    if (engine::Text* speed = TextOf(mSpeedText)) speed->text = std::to_string(Speed()) + "\xc3\x97";
    if (engine::GameObject* icon = mPlayIcon.get()) {
        if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = UiBuilder::MainSprite(playing_ ? "pause" : "play");
    }
    if (engine::GameObject* fill = mScrubFill.get()) {
        if (engine::GameObject* track = fill->parent()) fill->rect().sizeDelta.x = track->rect().sizeDelta.x * done;
    }
    if (engine::GameObject* knob = mScrubKnob.get()) {
        if (engine::GameObject* track = knob->parent()) {
            // The knob is placed from the track's centre, the fill by its width. On a track of 800
            // at a quarter done, the fill is 200 wide and the knob stands at -200.
            knob->rect().anchoredPosition.x = track->rect().sizeDelta.x * (done - 0.5f);
        }
    }
}

void ReplayController::OnExportButtonClicked() {
    // A new export may replace only a finished one, because the assignment below destroys the
    // previous object.
    if (!ready_ || (export_ && !export_->Finished())) return;
    export_ = std::make_unique<ReplayExport>(watching_->replay, mImageTextureWithoutABC123);
    if (engine::GameObject* button = mExportButton.get()) button->SetActive(!export_->Running());
    if (engine::Text* text = TextOf(mExportText)) text->text = export_->Message();
}
