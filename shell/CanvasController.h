#pragma once

#include "engine/scene/Component.h"

// On every screen's canvas: from its first frame on it scales the canvas with the screen,
// matching the reference width on screens narrower than 9:16 and the height on wider ones,
// and chooses again whenever the screen's size changes (a turned phone, a resized window).
class CanvasController : public engine::Component {
public:
    // The match value for a screen of this size, or the scene's own value at exactly 9:16.
    static float MatchFor(int screenWidth, int screenHeight, float sceneValue);

protected:
    void Start() override;

private:
    float sceneMatch_ = 0.0f;  // the scene's value, which stands at exactly 9:16
};
