/*
 * Carries the window's size and position from one run to the next through the preferences, read at
 * opening and written back from the live window.
 */
#include "app/WindowPlace.h"

#include "shell/Preferences.h"

namespace app {

OpeningPlace WindowOpeningPlace(const Options& options, ScreenSize fallback) {
    // A named size wins over a remembered place, and the position stays empty.
    if (options.size) return {*options.size, std::nullopt};
    shell::Preferences::Load();
    const std::optional<shell::WindowPlace>& remembered = shell::Preferences::Current().window;
    if (!remembered) return {fallback, std::nullopt};
    // No larger than --size allows; the window then fits it to its display.
    const engine::Window::Size size =
        engine::Window::FitInside({remembered->width, remembered->height}, {kMostScreenSide, kMostScreenSide});
    // The bounds take the fitted size, so both members agree.
    return {{size.width, size.height}, engine::Window::Bounds{remembered->x, remembered->y, size.width, size.height}};
}

void RememberWindowPlace(const engine::Window& window) {
    const std::optional<engine::Window::Bounds> bounds = window.RestorableBounds();
    if (!bounds) return;
    // Changes a copy of all current values, so the other preferences are passed on as they were.
    shell::PreferenceValues values = shell::Preferences::Current();
    values.window = shell::WindowPlace{bounds->x, bounds->y, bounds->width, bounds->height};
    shell::Preferences::Change(values);
}

}  // namespace app
