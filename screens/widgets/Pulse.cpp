#include "screens/widgets/Pulse.h"

#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "shell/Preferences.h"

void Pulse::Update() {
    const auto* button = gameObject()->GetComponent<engine::Button>();
    const bool ready = button != nullptr && button->interactable && shell::AnimationSeconds(kPeriodSeconds) > 0.0;
    float scale = 1.0f;
    if (ready) {
        const double phase = world().time().time() / shell::AnimationSeconds(kPeriodSeconds);
        scale += kAmount * 0.5f * static_cast<float>(1.0 - std::cos(2.0 * std::numbers::pi * phase));
    }
    gameObject()->rect().localScale = {scale, scale};
}
