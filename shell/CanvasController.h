#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

// On every screen's canvas: from its first frame on it scales the canvas with the screen,
// matching the reference width on screens narrower than 9:16 and the height on wider ones,
// and chooses again whenever the screen's size changes (a turned phone, a resized window).
// An upright screen wider than a phone (a tablet) matches a taller height than the
// reference, so its canvas has room to spare both ways and the screens' growing parts (the
// board, the lists, home's cards) take it; the bars and buttons keep to their phone sizes.
class CanvasController : public engine::Component {
public:
    // The match value for a screen of this size, or the scene's own value at exactly 9:16.
    static float MatchFor(int screenWidth, int screenHeight, float sceneValue);
    // The reference resolution for a screen of this size.
    static engine::Vector2 ReferenceFor(int screenWidth, int screenHeight);

protected:
    void Start() override;

private:
    void Follow(engine::Vector2 screen);

    float sceneMatch_ = 0.0f;  // the scene's value, which stands at exactly 9:16
};
