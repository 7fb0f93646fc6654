#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Result.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Runs a world without a window, on its clock, and drives it as a player would: taps,
// drags and keys in canvas units (origin bottom-left, y up), finding objects by name,
// screenshots. Nothing is drawn unless a screenshot asks for it, so frames are cheap.
// The script runner and scene tests share it.
class HeadlessRunner {
public:
    explicit HeadlessRunner(World& world, Vector2 screenSize = {1080.0f, 1920.0f});

    World& world() { return world_; }
    UiSystem& ui() { return ui_; }

    // One frame each; screenshots the game asked for are saved after their frame.
    void RunFrames(int count);
    // Frames until `done` holds (checked before each frame); false when maxFrames pass first.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    // The screen turns or is resized between frames, as a phone's or a window's does; the
    // scene is laid out for it at once, so canvas points given next land where they will be drawn.
    void Resize(Vector2 screenSize);

    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    // The centre of the object's rectangle in canvas units.
    Vector2 CenterOnCanvas(const GameObject& object);

    // A finger: down, one frame, up, one frame.
    void Tap(Vector2 canvasPoint);
    // Down, one frame, `frames` frames of even steps to `to`, up, one frame.
    void Drag(Vector2 from, Vector2 to, int frames);
    // Down, one frame, up, one frame.
    void PressKey(Key key, unsigned modifiers = kModNone);
    // Text typed on a keyboard (UTF-8), for the focused field; one frame.
    void Type(std::string_view text);

    // The first active object with that name or path of names, in hierarchy order.
    GameObject* Find(std::string_view nameOrPath) const;

    // The current frame, drawn now (RGB24, rows bottom-up); null on failure.
    std::shared_ptr<Texture> Capture();
    Status SaveScreenshot(const std::string& path);

private:
    void Frame();
    void QueuePointer(PointerInput::Phase phase, Vector2 canvasPoint);

    World& world_;
    UiSystem ui_;
    std::unique_ptr<Renderer> renderer_;  // made on the first screenshot
    DrawList drawList_;
};

}  // namespace engine
