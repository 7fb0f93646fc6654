/*
 * Opens the SDL window with its renderer and turns SDL's events into input for a UiSystem. Open()
 * picks a video driver, a reachable place and a fitting size, and undoes its steps if a later one
 * fails. Pump() then drains the event queue, converting positions to bottom-up output pixels and
 * queueing input on the UI, while quit, redraw and dropped files go back to the caller.
 * WaitForEvent() sleeps between pumps, and Wake() ends that sleep by pushing an event of the type
 * kept in gWakeEvent.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/io/Log.h"
#include "engine/scene/StopSignal.h"
#include "engine/sdl/SdlSetupLock.h"

namespace engine {
namespace {

// Several SDL keys may share one Key; the Android back button, for one, acts as Escape. What has
// no match gives None, which Pump() drops.
Key KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SLASH:
        case SDLK_QUESTION:
            return Key::Slash;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F11:
            return Key::F11;
        default:
            break;
    }
    // The cast needs Key to number letters and digits as SDL does, by their ASCII codes with
    // letters in lower case: SDLK_a is 97. Digits on the keypad have other codes and give None.
    if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9))
        return static_cast<Key>(code);
    return Key::None;
}

unsigned ModifiersOf(Uint16 mod) {
    unsigned modifiers = kModNone;
    if ((mod & KMOD_SHIFT) != 0) modifiers |= kModShift;
    // The GUI key counts as Ctrl, so Command shortcuts work on macOS.
    if ((mod & (KMOD_CTRL | KMOD_GUI)) != 0) modifiers |= kModCtrl;
    return modifiers;
}

// Drivers SDL falls back on when no display server answers: their windows show nothing.
bool ShowsNothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

// The video drivers to try: SDL's own order without those that show nothing, and without
// Wayland where no compositor can be found (libwayland would complain on stderr).
// SDL_VIDEODRIVER in the environment still names any driver.
std::string DisplayDrivers() {
    const bool waylandReachable = std::getenv("WAYLAND_DISPLAY") != nullptr || std::getenv("XDG_RUNTIME_DIR") != nullptr;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view driver = SDL_GetVideoDriver(i);
        if (ShowsNothing(driver) || (driver == "wayland" && !waylandReachable)) continue;
        if (!drivers.empty()) drivers += ',';
        drivers += driver;
    }
    return drivers;
}

bool DisplayNamed() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

// The display on which enough of the window's top strip lies to grab it there: a place
// remembered from a display that is gone must not open the window out of reach.
std::optional<int> DisplayHolding(const Window::Bounds& place) {
    // At least 48 pixels across and 24 down must be visible. With the usable area starting at 0, a
    // window at y = -20 still shows 28 rows of its strip and passes; at y = -30 it shows 18 and
    // does not.
    constexpr int kGrip = 48;
    const SDL_Rect strip{place.x, place.y, place.width, kGrip};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        SDL_Rect common;
        if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) continue;
        if (SDL_IntersectRect(&strip, &bounds, &common) && common.w >= kGrip && common.h >= kGrip / 2) return display;
    }
    return std::nullopt;
}

// The window's size fitted to the room on its display; as asked where the display cannot say.
Window::Size FitToDisplay(Window::Size wanted, int display) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return wanted;
    const Window::Size fitted = Window::FitInside(wanted, {usable.w, usable.h});
    if (fitted != wanted) {
        Log::Info("window: " + std::to_string(wanted.width) + " x " + std::to_string(wanted.height) +
                  " is larger than the display (" + std::to_string(usable.w) + " x " + std::to_string(usable.h) +
                  "); the window opens at " + std::to_string(fitted.width) + " x " + std::to_string(fitted.height));
    }
    return fitted;
}

// The event type of Wake(), registered when the first window opens.
std::atomic<Uint32> gWakeEvent{0};

}  // namespace

// Shrinks to the limit with the proportions kept, and never enlarges: 2000 x 1000 in 1000 x 800
// takes the smaller factor 0.5 and gives 1000 x 500. The lower clamp keeps a very thin shape from
// reaching 0: 10000 x 1 in 100 x 100 becomes 100 x 1. Sizes of zero or less, on either side,
// return `wanted` unchanged.
Window::Size Window::FitInside(Size wanted, Size limit) {
    if (wanted.width <= 0 || wanted.height <= 0 || limit.width <= 0 || limit.height <= 0) return wanted;
    if (wanted.width <= limit.width && wanted.height <= limit.height) return wanted;
    const double scale = std::min(static_cast<double>(limit.width) / wanted.width,
                                  static_cast<double>(limit.height) / wanted.height);
    return {std::clamp(static_cast<int>(wanted.width * scale), 1, limit.width),
            std::clamp(static_cast<int>(wanted.height * scale), 1, limit.height)};
}

Window::Window(SDL_Window* window, std::unique_ptr<Renderer> renderer)
    : window_(window), renderer_(std::move(renderer)) {}

// The renderer goes before the window it draws to, and both before the video subsystem. SDL counts
// uses of a subsystem, so this call balances the one in Open() and other windows keep theirs.
Window::~Window() {
    std::lock_guard lock(SdlSetupLock());
    renderer_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last part of SDL in use: shut SDL down whole.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// Returns null on failure, with the reason in `whyNot` or, when that is null, in the log. The
// setup lock is held throughout, as in the destructor, so that opening and closing windows do not
// overlap.
std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string* whyNot,
                                     RendererChoice choice, std::optional<Bounds> position) {
    const auto fail = [whyNot](const std::string& reason) {
        if (whyNot != nullptr) {
            *whyNot = reason;
        } else {
            Log::Error("window: " + reason);
        }
    };
    std::lock_guard lock(SdlSetupLock());
    // Must come before SDL_InitSubSystem(), which is where SDL chooses its driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, DisplayDrivers().c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail(DisplayNamed() ? std::string("no display found (") + SDL_GetError() + ")"
                            : "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)");
        return nullptr;
    }
    // Touch and mouse must not imitate each other: a finger would otherwise arrive twice, once as
    // a finger and once as the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    // The size tested is the one asked for, before fitting. Without a display that holds the
    // place, x and y stay centred.
    std::optional<int> display = position ? DisplayHolding({position->x, position->y, width, height}) : std::nullopt;
    if (display) {
        x = position->x;
        y = position->y;
    } else if (position) {
        Log::Info("window: the remembered place is on no display; the window opens centred");
    }
    const Size size = FitToDisplay({width, height}, display.value_or(0));  // centred means on the first
    SDL_Window* window = SDL_CreateWindow(title.c_str(), x, y, size.width, size.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        fail(std::string("cannot open a window: ") + SDL_GetError());
        // From here on each failure must give back the video subsystem. The reason is taken first,
        // since cleaning up could change SDL_GetError().
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 180, 320);
    auto renderer = Renderer::CreateForWindow(window, choice);
    if (!renderer) {
        fail("no renderer for the window");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    // One event type serves all windows, so it is registered once. SDL answers -1 when it has no
    // types left; gWakeEvent then stays 0 and Wake() does nothing.
    if (gWakeEvent.load() == 0) {
        const Uint32 wake = SDL_RegisterEvents(1);
        if (wake != static_cast<Uint32>(-1)) gWakeEvent = wake;
    }
    WakeOnStopSignal(&Window::Wake);
    SDL_StopTextInput();  // SDL starts it on the desktop; a focused field asks for it
    return std::unique_ptr<Window>(new Window(window, std::move(renderer)));
}

// Nothing is returned while full screen or minimised, since the bounds would not be those to
// reopen with. The units are window units, as Open() takes them, not output pixels.
std::optional<Window::Bounds> Window::RestorableBounds() const {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED)) != 0) return std::nullopt;
    Bounds bounds;
    SDL_GetWindowPosition(window_, &bounds.x, &bounds.y);
    SDL_GetWindowSize(window_, &bounds.width, &bounds.height);
    return bounds;
}

// Window units and output pixels differ on high-density displays, and SDL counts y downwards. With
// a window of 800 x 600 and an output of 1600 x 1200, (100, 50) becomes (200, 1100). The max()
// avoids dividing by zero.
Vector2 Window::ToScreen(float windowX, float windowY) const {
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const Vector2 output = renderer_->outputSize();
    const float sx = output.x / static_cast<float>(std::max(windowWidth, 1));
    const float sy = output.y / static_cast<float>(std::max(windowHeight, 1));
    return {windowX * sx, output.y - windowY * sy};
}

// Maps SDL's arbitrary finger ids to small indices that stay fixed while the finger is down. With
// 0 and 1 held, lifting 0 frees it for the next finger. On release the index is still returned, so
// that the Up event carries the same one as its Down.
int Window::FingerIndex(long long fingerId, bool release) {
    auto found = fingers_.find(fingerId);
    int index = 0;
    if (found != fingers_.end()) {
        index = found->second;
    } else {
        // The smallest index no finger on the screen holds.
        while (std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const auto& entry) { return entry.second == index; })) {
            ++index;
        }
        fingers_.emplace(fingerId, index);
    }
    if (release) fingers_.erase(fingerId);
    return index;
}

// A negative time waits without limit; 0.0162 s becomes 17 ms. The null pointer leaves the event
// in the queue for Pump() to read.
void Window::WaitForEvent(double seconds) {
    if (StopSignalCaught() != 0) return;
    // Whole milliseconds, rounded up: waking early would only wait again. A stop signal
    // ends the wait with a wake-up event.
    SDL_WaitEventTimeout(nullptr, seconds < 0.0 ? -1 : static_cast<int>(std::ceil(seconds * 1000.0)));
}

// The event carries only its type. Pump() ignores it in its default case; its arrival alone ends
// the wait. Without a registered type or a running video subsystem there is nothing to wake.
void Window::Wake() {
    const Uint32 type = gWakeEvent.load();
    if (type == 0 || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

// Empties the queue without waiting. Input is queued on `ui` in the order it came, and the screen
// size is updated in the same pass, so later positions are scaled to the new output.
Window::Events Window::Pump(UiSystem& ui) {
    Events events;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                events.quit = true;
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        ui.SetScreenSize(renderer_->outputSize());
                        events.redraw = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                        events.redraw = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        ui.world().SetApplicationPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        ui.world().SetApplicationPaused(false);
                        events.redraw = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Only the left button acts as a pointer. It uses index -1, which no finger can
                // have, as FingerIndex() counts from 0.
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                ui.Queue(PointerInput{
                    event.type == SDL_MOUSEBUTTONDOWN ? PointerInput::Phase::Down : PointerInput::Phase::Up,
                    -1, ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                    false});
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                ui.Queue(PointerInput{
                    PointerInput::Phase::Move, -1,
                    ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), false});
                break;
            case SDL_MOUSEWHEEL: {
                // The position is asked for separately, as the pointer's place when this event is
                // handled.
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                // With flipped scrolling SDL reports the opposite sign; turning it back gives one
                // direction on all systems.
                const float steps =
                    event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
                ui.Queue(WheelInput{ToScreen(static_cast<float>(x), static_cast<float>(y)), steps});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const Vector2 output = renderer_->outputSize();
                const PointerInput::Phase phase = event.type == SDL_FINGERDOWN ? PointerInput::Phase::Down
                                                  : event.type == SDL_FINGERUP ? PointerInput::Phase::Up
                                                                               : PointerInput::Phase::Move;
                const int finger = FingerIndex(static_cast<long long>(event.tfinger.fingerId),
                                               phase == PointerInput::Phase::Up);
                // SDL gives finger positions as fractions of the window, y downwards, so they
                // scale by the output directly and skip ToScreen(). In 1600 x 1200, (0.25, 0.25)
                // becomes (400, 900).
                ui.Queue(PointerInput{
                    phase, finger, {event.tfinger.x * output.x, (1.0f - event.tfinger.y) * output.y}, true});
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (const Key key = KeyOf(event.key.keysym.sym); key != Key::None) {
                    ui.Queue(KeyInput{key, event.type == SDL_KEYDOWN, event.key.repeat != 0,
                                      ModifiersOf(event.key.keysym.mod)});
                }
                break;
            case SDL_TEXTINPUT:
                ui.Queue(TextInput{event.text.text});
                break;
            case SDL_DROPFILE:
                if (event.drop.file != nullptr) {
                    events.droppedFiles.emplace_back(event.drop.file);
                    // SDL hands over ownership of the path, so it is freed once copied into the
                    // list.
                    SDL_free(event.drop.file);
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                ui.world().SetApplicationPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                ui.world().SetApplicationPaused(false);
                events.redraw = true;
                break;
            default:
                break;
        }
    }
    return events;
}

// Compares with SDL's own state and acts only on a difference, so it can be called every frame
// without restarting text input.
void Window::FollowTextInput(const UiSystem& ui) {
    const bool wanted = ui.WantsTextInput();
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void Window::ToggleFullScreen() {
    // The desktop flag contains the bit of plain full screen, so either mode counts as full and is
    // left for a window.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Error(std::string("ToggleFullScreen: ") + SDL_GetError());
    }
}

}  // namespace engine
