#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/Game.h"

// The loading screen's motion: the middle row of the logo slides one tile at a time,
// wrapping round as a row of the puzzle does, and the bar follows the loading steps.
// While the steps advance, frames run back to back, so start-up is not held to 60 frames
// a second; a stalled start-up goes back to the usual pace. A desktop start-up is
// usually over before the screen could be read: the screen then never shows (the window
// keeps its first picture back for a moment) and the next screen is the first one seen.
class LoadingScreen : public engine::Component {
public:
    static constexpr float kTilePitch = 136.0f;

    std::array<engine::Ref<engine::Image>, 4> mSlidingTiles;  // columns -1, 0, 1, 2 of the middle row
    std::array<engine::Color, 3> mRowColors{};
    engine::Ref<engine::Image> mProgressFill;
    // Shown in place of the bar and the loading text when start-up cannot go on.
    std::array<engine::Ref<engine::GameObject>, 2> mProgress;  // the bar and the loading text
    engine::Ref<engine::GameObject> mFailurePanel;
    engine::Ref<engine::Text> mFailureReason;
    engine::Ref<engine::Text> mQuitLabel;

    // How long the screen waits before it shows: a start-up over by then never flashes it.
#ifdef __EMSCRIPTEN__
    static constexpr double kQuietSeconds = 0.0;  // a browser's start-up always takes seconds
#else
    static constexpr double kQuietSeconds = 0.2;
#endif

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlaceTiles(float phase);
    void ShowFailure(const Game::StartupFailure& failure);

    float mShown = 0.0f;  // the bar's value, eased towards the progress
    double mCycleStart = 0.0;
    float mLastProgress = -1.0f;
    double mProgressChangedAt = 0.0;  // real time
    double mAwokeAt = 0.0;
};

// Builds the scene "loading".
void BuildLoadingScene(engine::World& world);
