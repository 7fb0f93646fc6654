#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Event.h"

namespace engine {

// Marks a root object as a screen-space canvas: its subtree is drawn and hit-tested.
// Canvases with a higher sorting order lie on top; equal orders keep hierarchy order.
// The UI system sizes the canvas to the screen every frame (position at the screen
// centre, scale = the scale factor, size = screen ÷ scale factor).
class Canvas : public Component {
public:
    int sortingOrder = 0;
    // Used when the object has no canvas scaler.
    float scaleFactor = 1.0f;
};

// How a canvas follows the screen.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    // Expand: the whole reference resolution stays on the screen (the smaller scale);
    // Shrink: the reference fills the screen (the larger scale).
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    // 0 matches the reference width, 1 the height, values between blend logarithmically.
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // for ConstantPixelSize

    // Raised by the UI system before it lays the canvas out for a screen size other than the
    // last one (the first layout, a turned phone, a resized window), so that a handler may
    // change the scaler for that size at once.
    Event<Vector2> onScreenSizeChanged;

    float ScaleFactorFor(Vector2 screenSize) const;
    // Raises onScreenSizeChanged when the size differs from the one seen last.
    void FollowScreen(Vector2 screenSize);

private:
    Vector2 followedSize_;
};

// The scale that maps the reference resolution onto the screen with the given match.
float ScaleWithScreenSize(Vector2 screenSize, Vector2 referenceResolution, float match);

}  // namespace engine
