#pragma once

#include <optional>

#include "app/CommandLine.h"
#include "engine/render/Window.h"

namespace app {

// Where a window run opens: the size and place the window had when the last one ended,
// unless the command line names a size.
struct OpeningPlace {
    ScreenSize size;
    std::optional<engine::Window::Bounds> position;
};
OpeningPlace WindowOpeningPlace(const Options& options, ScreenSize fallback);

// Keeps the window's size and place in the preferences for the next start; a full-screen
// or minimised window keeps the place it had before.
void RememberWindowPlace(const engine::Window& window);

}  // namespace app
