/*
 * Update derives the scale from the time since the button turned ready, and NeedsNextFrame asks
 * for frames until the scale has been written back to exactly 1.
 */
#include "screens/widgets/Pulse.h"

#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "shell/Preferences.h"

namespace {

bool Breathes(const engine::GameObject& object) {
    const auto* button = object.GetComponent<engine::Button>();
    return button != nullptr && button->interactable && shell::AnimationSeconds(Pulse::kPeriodSeconds) > 0.0;
}

}  // namespace

bool Pulse::NeedsNextFrame() const {
    const engine::Vector2 scale = gameObject()->rect().localScale;
    return breathing_ || (Breathes(*gameObject()) && !readySince_) || scale.x != 1.0f || scale.y != 1.0f;
}

void Pulse::Update() {
    const double now = world().time().time();
    if (!Breathes(*gameObject())) {
        readySince_.reset();
    } else if (!readySince_) {
        readySince_ = now;
    }
    const double period = shell::AnimationSeconds(kPeriodSeconds);
    // Not being ready counts as all breaths done. It also keeps a zero period out of the division,
    // as readySince_ is set only while the period is above zero.
    const double phase = readySince_ ? (now - *readySince_) / period : kBreaths;
    breathing_ = phase < kBreaths;
    float scale = 1.0f;
    // The cosine begins and ends each breath at rest: phase 0 gives 1, phase 0.5 gives 1.05, phase
    // 1 gives 1 again.
    if (breathing_) scale += kAmount * 0.5f * static_cast<float>(1.0 - std::cos(2.0 * std::numbers::pi * phase));
    gameObject()->rect().localScale = {scale, scale};
}
