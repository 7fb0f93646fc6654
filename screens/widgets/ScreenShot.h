#pragma once

#include "engine/scene/Component.h"

// A developer aid: the C key saves the screen as a PNG in the data folder, named by
// the game time in seconds ("12.5.png").
class ScreenShot : public engine::Component {
protected:
    void Update() override;
    bool NeedsNextFrame() const override { return false; }  // reacts to a key only
};
