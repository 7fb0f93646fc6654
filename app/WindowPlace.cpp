/*
 * Carries a window's bounds from one run to the next through the shared preferences: read at
 * opening unless the options name a size, written back from the window's restorable bounds.
 */
#include "app/WindowPlace.h"

#include "shell/Preferences.h"

namespace app {

OpeningPlace WindowOpeningPlace(const Options& options, ScreenSize fallback) {
    if (options.size) return {*options.size, std::nullopt};
    shell::Preferences::Load();
    const std::optional<shell::WindowPlace>& remembered = shell::Preferences::Current().window;
    if (!remembered) return {fallback, std::nullopt};
    return {{remembered->width, remembered->height},
            engine::Window::Bounds{remembered->x, remembered->y, remembered->width, remembered->height}};
}

void RememberWindowPlace(const engine::Window& window) {
    const std::optional<engine::Window::Bounds> bounds = window.RestorableBounds();
    if (!bounds) return;
    // Change gets a full set of values, so this starts from the current ones and replaces the
    // window alone.
    shell::PreferenceValues values = shell::Preferences::Current();
    values.window = shell::WindowPlace{bounds->x, bounds->y, bounds->width, bounds->height};
    shell::Preferences::Change(values);
}

}  // namespace app
