#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

// The loading screen's motion: the middle row of the logo slides one tile at a time,
// wrapping round as a row of the puzzle does, and the bar follows the loading steps.
class LoadingScreen : public engine::Component {
public:
    static constexpr float kTilePitch = 136.0f;

    std::array<engine::Ref<engine::Image>, 4> mSlidingTiles;  // columns -1, 0, 1, 2 of the middle row
    std::array<engine::Color, 3> mRowColors{};
    engine::Ref<engine::Image> mProgressFill;

protected:
    void Update() override;

private:
    void PlaceTiles(float phase);

    float mShown = 0.0f;  // the bar's value, eased towards the progress
    double mCycleStart = 0.0;
};

// Builds the scene "loading".
void BuildLoadingScene(engine::World& world);
