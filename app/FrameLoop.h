#pragma once

#include "app/CommandLine.h"
#include "engine/scene/World.h"

namespace app {

// The program's two ways to run a loaded world; each returns the exit code.
// Headless: the virtual clock, the script or the frame count, then the screenshot.
int RunHeadless(engine::World& world, const Options& options);
// A window at 60 frames a second that is redrawn only when its picture changes.
int RunWindowed(engine::World& world, const Options& options);

}  // namespace app
