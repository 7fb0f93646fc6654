/*
 * Steps a world by hand and plays input into its UI. The gestures queue an event and then run a
 * frame, so press and release fall in different ticks. Drawing waits for Capture, which creates
 * the offscreen renderer when first needed and reuses it afterwards.
 */
#include "engine/render/HeadlessRunner.h"

#include <cmath>

#include "engine/gfx/ImageCodec.h"
#include "engine/io/Log.h"
#include "engine/ui/RectLayout.h"

namespace engine {

HeadlessRunner::HeadlessRunner(World& world, Vector2 screenSize) : world_(world), ui_(world, screenSize) {}

void HeadlessRunner::Frame() {
    // The tick comes first, so a screenshot requested during it shows this frame. A failed save is
    // logged and the remaining requests still run.
    world_.Tick();
    if (!ui_.HasScreenshotRequests()) return;
    for (const std::string& path : ui_.TakeScreenshotRequests()) {
        if (const Status saved = SaveScreenshot(path); !saved) Log::Error("screenshot " + path + ": " + saved.error());
    }
}

void HeadlessRunner::RunFrames(int count) {
    for (int i = 0; i < count && !world_.quitRequested(); ++i) Frame();
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frame();
    }
    // Checks once more, so a condition met by the last allowed frame still counts.
    return done();
}

void HeadlessRunner::Resize(Vector2 screenSize) {
    ui_.SetScreenSize(screenSize);
    ui_.UpdateLayout();
}

Vector2 HeadlessRunner::CanvasToScreen(Vector2 canvasPoint) const {
    return canvasPoint * ui_.CanvasScale();
}

Vector2 HeadlessRunner::CenterOnCanvas(const GameObject& object) {
    // A scene built since the last frame is not laid out yet.
    ui_.UpdateLayout();
    const Rect onScreen = RectOnScreen(object);
    // The reverse of CanvasToScreen, so the result can go straight to Tap or Drag.
    return onScreen.center() / ui_.CanvasScale();
}

void HeadlessRunner::QueuePointer(PointerInput::Phase phase, Vector2 canvasPoint) {
    ui_.Queue(PointerInput{phase, 0, CanvasToScreen(canvasPoint), true});
}

void HeadlessRunner::Tap(Vector2 canvasPoint) {
    QueuePointer(PointerInput::Phase::Down, canvasPoint);
    Frame();
    QueuePointer(PointerInput::Phase::Up, canvasPoint);
    Frame();
}

void HeadlessRunner::Drag(Vector2 from, Vector2 to, int frames) {
    // At least one move, which also keeps the division below from zero. With 4 frames the steps
    // are 0.25, 0.5, 0.75 and 1, so the last move lands on `to`; the whole drag takes 6 frames.
    frames = std::max(frames, 1);
    QueuePointer(PointerInput::Phase::Down, from);
    Frame();
    for (int i = 1; i <= frames; ++i) {
        QueuePointer(PointerInput::Phase::Move, Vector2::Lerp(from, to, static_cast<float>(i) / frames));
        Frame();
    }
    QueuePointer(PointerInput::Phase::Up, to);
    Frame();
}

void HeadlessRunner::PressKey(Key key, unsigned modifiers) {
    ui_.Queue(KeyInput{key, true, false, modifiers});
    Frame();
    ui_.Queue(KeyInput{key, false, false, modifiers});
    Frame();
}

void HeadlessRunner::Type(std::string_view text) {
    ui_.Queue(TextInput{std::string(text)});
    Frame();
}

GameObject* HeadlessRunner::Find(std::string_view nameOrPath) const {
    return world_.Find(nameOrPath);
}

std::shared_ptr<Texture> HeadlessRunner::Capture() {
    const Vector2 size = ui_.screenSize();
    const int width = static_cast<int>(std::lround(size.x)), height = static_cast<int>(std::lround(size.y));
    if (!renderer_) {
        renderer_ = Renderer::CreateOffscreen(width, height);
    } else if (renderer_->outputSize() != size) {
        renderer_->ResizeOffscreen(width, height);
    }
    // A failed creation leaves the pointer null, so the next capture tries again.
    if (!renderer_) return nullptr;
    // Layout comes before the list is built, so changes made since the last frame are in the
    // picture.
    ui_.UpdateLayout();
    ui_.BuildDrawList(drawList_);
    renderer_->Draw(drawList_);
    return renderer_->ReadPixels();
}

Status HeadlessRunner::SaveScreenshot(const std::string& path) {
    const std::shared_ptr<Texture> picture = Capture();
    if (!picture) return Error{"nothing could be drawn"};
    return SavePng(*picture, path);
}

}  // namespace engine
