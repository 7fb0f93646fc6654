#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/gfx/Texture.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "play/GameLogicBase.h"
#include "shell/ReplayToWatch.h"

class ReplayExport;

// The replay screen: a won game played again on its own picture's board at 1×, 2× or
// 4×, paused, or set at any move with the scrubber, and exported as an animation. Input
// never reaches the board: the operation lock is held for the whole visit.
class ReplayController : public GameLogicBase {
public:
    static constexpr int kSpeeds[] = {1, 2, 4};

    // Set in the scene.
    ObjectRef mPlayIcon;      // the play button's icon, "play" or "pause"
    ObjectRef mSpeedText;     // "1×"
    ObjectRef mMovesLabel;    // "Moves: 12 / 40"
    ObjectRef mClockLabel;    // "00:12.3 / 01:05.0"
    ObjectRef mScrubFill;     // the played part of the scrubber's track
    ObjectRef mScrubKnob;
    ObjectRef mTitleText;     // the mode and the size
    ObjectRef mExportButton;
    ObjectRef mExportText;    // the export's progress or outcome

    static void BindOperations(engine::World& world);

    engine::Task CreateCurrentGame() override;
    engine::Task CreateBlockList() override;
    engine::Task DisruptSlowly() override;
    void OnBackButtonClicked() override;

    void OnPlayButtonClicked();
    void OnSpeedButtonClicked();
    // The board at the move nearest to `fraction` of the replay (0 the start, 1 the end), paused.
    void SeekTo(float fraction);
    void OnExportButtonClicked();

    const core::Replay* Watched() const { return watching_ ? &watching_->replay : nullptr; }
    std::size_t Position() const { return position_; }
    bool IsPlaying() const { return playing_; }
    int Speed() const { return kSpeeds[speedIndex_]; }
    const ReplayExport* Export() const { return export_.get(); }

    ReplayController();
    ~ReplayController() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Task Play();
    void RestartPlayback();
    void ShowControls();

    std::optional<shell::ReplayToWatch> watching_;
    std::shared_ptr<engine::Texture> picture_;
    std::size_t position_ = 0;  // moves on the board
    bool playing_ = false;
    std::size_t speedIndex_ = 0;
    double clockTenths_ = 0.0;  // the replay's clock
    bool ready_ = false;
    engine::TaskHandle play_;
    std::unique_ptr<ReplayExport> export_;
};
