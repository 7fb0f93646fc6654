#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

struct SDL_Window;

namespace engine {

// The desktop window: resizable, with its renderer. Pump() turns SDL's events into the
// UI's input (the mouse is pointer -1, fingers 0..; y flipped so that it grows upward;
// Escape and the Android back key are both Key::Escape) and into pauses of the world.
class Window {
public:
    struct Events {
        bool quit = false;
        bool redraw = false;  // resized or uncovered: the picture must be drawn again
        std::vector<std::string> droppedFiles;
    };

    // A place on the desktop, in screen coordinates.
    struct Bounds {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };
    // No larger than `limit` on either side: as wanted where it fits, else shrunk with its
    // shape kept.
    static Size FitInside(Size wanted, Size limit);

    // Null when no window can be opened: `whyNot` says why in plain words ("no display
    // found" where no display server answers); without it the reason goes to the log.
    // At `position` when given and its title bar lies on a display, else centred; no larger
    // than the room on the display it opens on (a remembered size from a larger display
    // that is gone, or an edited file).
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height,
                                        std::string* whyNot = nullptr,
                                        RendererChoice renderer = RendererChoice::Auto,
                                        std::optional<Bounds> position = std::nullopt);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Renderer& renderer() { return *renderer_; }
    // Where the window lies and how large it is, to open it there again; nothing while it
    // is full screen or minimised.
    std::optional<Bounds> RestorableBounds() const;
    Events Pump(UiSystem& ui);
    // Sleeps until an event arrives (left for Pump), `seconds` pass or a stop signal comes
    // (SIGINT, SIGTERM); a negative time waits for an event or a signal.
    void WaitForEvent(double seconds);
    // Ends a WaitForEvent from any thread, for news that is not an SDL event (a toast, a
    // picked picture). Does nothing while no window is open.
    static void Wake();
    // Typed text is asked of the system only while a field has the focus (a phone shows
    // its keyboard then); called after each frame, before the loop may wait for events.
    void FollowTextInput(const UiSystem& ui);
    // Full screen on the window's display, or back to its own size.
    void ToggleFullScreen();

private:
    Window(SDL_Window* window, std::unique_ptr<Renderer> renderer);
    Vector2 ToScreen(float windowX, float windowY) const;
    int FingerIndex(long long fingerId, bool release);

    SDL_Window* window_;
    std::unique_ptr<Renderer> renderer_;
    std::map<long long, int> fingers_;
};

}  // namespace engine
