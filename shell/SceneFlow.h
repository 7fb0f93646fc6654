#pragma once

#include <string>

namespace engine {
class World;
}

// The tutorial scene; the other scene names are game constants.
inline const std::string kSceneNameBeginner = "beginner";

// Every screen but the loading screen calls this when it is created: while the game
// object is not ready, the loading scene is opened instead, which rebuilds the state
// and then opens home or the tutorial. True when it did so.
bool OpenLoadingSceneUnlessReady(engine::World& world);
// The same for a screen that lists the levels, also while their thumbnails are on their way.
bool OpenLoadingSceneUnlessLevelsListed(engine::World& world);

// Where the loading screen goes once the game is ready: practice when the program was
// started with a puzzle code.
const std::string& SceneAfterLoading();
