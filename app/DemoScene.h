#pragma once

#include "engine/scene/World.h"

namespace app {

// "ui-demo": every widget of the engine's UI toolkit on one screen, to look at and to
// test against. Knows nothing of the game.
void RegisterDemoScene(engine::World& world);

}  // namespace app
