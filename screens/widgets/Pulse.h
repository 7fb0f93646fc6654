#pragma once

#include <optional>

#include "engine/scene/Component.h"

// Breathes the object's scale gently a few times once its button can be pressed: it draws
// the eye to what is ready (a video that earns hints), then rests still, so a screen left
// alone costs no frames for it.
class Pulse : public engine::Component {
public:
    static constexpr float kAmount = 0.05f;  // of the size, at the widest
    static constexpr double kPeriodSeconds = 1.2;
    static constexpr int kBreaths = 3;

protected:
    void Update() override;
    // While it breathes, until it is back at rest, and on the frame after its button turns ready.
    bool NeedsNextFrame() const override;

private:
    std::optional<double> readySince_;  // engine time its button last turned ready
    bool breathing_ = false;
};
