#pragma once

#include "engine/scene/Component.h"

// On every screen's canvas: on its first frame it scales the canvas with the screen,
// matching the reference width on screens narrower than 9:16 and the height on wider ones.
class CanvasController : public engine::Component {
public:
    // The match value for a screen of this size, or the scene's own value at exactly 9:16.
    static float MatchFor(int screenWidth, int screenHeight, float sceneValue);

protected:
    void Start() override;
};
