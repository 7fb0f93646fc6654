#pragma once

#include "engine/scene/Component.h"

// Breathes the object's scale gently while its button can be pressed: it draws the eye to
// what is ready (a video that earns hints), and rests still otherwise.
class Pulse : public engine::Component {
public:
    static constexpr float kAmount = 0.05f;     // of the size, at the widest
    static constexpr double kPeriodSeconds = 1.2;

protected:
    void Update() override;
    // While it breathes, and until it is back at rest.
    bool NeedsNextFrame() const override;
};
