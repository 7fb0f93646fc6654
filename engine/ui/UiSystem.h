#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"

namespace engine {

class GridLayout;
class GrowWithParent;
class LineLayout;

// Edges of the screen that a notch, a status bar or rounded corners may cover, in pixels.
struct SafeAreaInsets {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool operator==(const SafeAreaInsets&) const = default;
};

// The UI of one world: the screen size, this frame's input, pointer routing, layout and
// the draw list. It hooks into the world's frame: before Update it lays out and
// dispatches the queued input; after the frame it lays out again, so a frame's changes
// are in place for drawing and for the next frame's reads. Whoever runs the frame loop
// (a window, the headless runner) owns it and queues input into it. The newest one on
// this thread is Current(), as the world is.
class UiSystem {
public:
    explicit UiSystem(World& world, Vector2 screenSize = {1080.0f, 1920.0f});
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* Current();

    World& world() const { return *world_; }
    Vector2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vector2 size);
    // Canvases are laid out inside the screen less these edges; the screen itself stays whole.
    void SetSafeArea(SafeAreaInsets insets);

    InputState& input() { return input_; }
    EventSystem& events() { return events_; }
    // A field has the focus: a window then asks the system for typed text (and a phone
    // would show its keyboard).
    bool WantsTextInput() const { return events_.FocusedObject() != nullptr; }
    void Queue(InputEvent event);

    // Canvas sizes and grid layouts.
    void UpdateLayout();
    void BuildDrawList(DrawList& out) const;
    // The topmost active raycast target under the point (screen pixels), or null.
    GameObject* Raycast(Vector2 screenPoint) const;
    // Screen pixels per canvas unit of the first canvas (script coordinates are canvas units).
    float CanvasScale() const;

    // Screenshots the game asked for; the frame loop saves them after drawing.
    void RequestScreenshot(std::string path) { screenshots_.push_back(std::move(path)); }
    bool HasScreenshotRequests() const { return !screenshots_.empty(); }
    std::vector<std::string> TakeScreenshotRequests() { return std::exchange(screenshots_, {}); }

private:
    void BeginFrameInput();
    Vector2 SafeSize() const;
    // The scene's layout components, found again only after the scene changed.
    void FindLayouts();

    World* world_;
    UiSystem* previousCurrent_;
    std::shared_ptr<bool> alive_;
    Vector2 screenSize_;
    SafeAreaInsets safeArea_;
    InputState input_;
    EventSystem events_;
    std::vector<InputEvent> queue_;
    std::vector<std::string> screenshots_;
    std::vector<GrowWithParent*> grows_;
    std::vector<GridLayout*> grids_;
    std::vector<LineLayout*> lines_;
    std::uint64_t layoutsVersion_ = ~std::uint64_t{0};
};

// The screen's size in pixels.
class Screen {
public:
    static int width();
    static int height();
};

// Saves the screen at its own resolution as a PNG after this frame is drawn.
class ScreenCapture {
public:
    static void CaptureScreenshot(const std::string& path);
};

}  // namespace engine
