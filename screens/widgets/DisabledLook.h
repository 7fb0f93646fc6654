#pragma once

#include "engine/scene/Component.h"

// Dims everything drawn on a button (its icon and caption too) while it cannot be
// pressed; the button itself tints only its face.
class DisabledLook : public engine::Component {
protected:
    void Update() override;
    bool NeedsNextFrame() const override;
};
