#pragma once

#include "app/CommandLine.h"
#include "engine/scene/World.h"

namespace app {

// The program's two ways to run a loaded world; each returns the exit code.
// Headless: the virtual clock, the script or the frame count, then the screenshot.
int RunHeadless(engine::World& world, const Options& options);
// A window at 60 frames a second (or the world's target rate) that is redrawn only when
// its picture changes, and that sleeps while nothing needs a frame until input, a wake-up
// or the moment a wait ends.
int RunWindowed(engine::World& world, const Options& options);

}  // namespace app
