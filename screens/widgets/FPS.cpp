/*
 * Counts updates while switched on and, once per interval, divides them by the real time elapsed;
 * Show toggles the display and restarts the count.
 */
#include "screens/widgets/FPS.h"

#include <cstdio>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

void FPS::Awake() {
    fps_text = gameObject()->GetComponentInChildren<engine::Text>();
    if (!fps_text) {
        need_update = false;
        return;
    }
    fps_text->SetEnabled(false);
    if (auto* image = gameObject()->GetComponent<engine::Image>()) image->color = {1.0f, 1.0f, 1.0f, 0.0f};
}

float FPS::Now() const {
    return static_cast<float>(world().time().realtimeSinceStartup());
}

void FPS::Show() {
    if (need_update) {
        need_update = false;
        f_Fps = 0.0f;
        if (fps_text) fps_text->SetEnabled(false);
    } else {
        need_update = true;
        if (fps_text) fps_text->SetEnabled(true);
    }
    // Starts a fresh interval, so time spent hidden does not drag the first rate down.
    reset();
}

void FPS::reset() {
    i_Frames = 0;
    f_LastInterval = Now();
}

void FPS::Update() {
    if (!need_update || !fps_text) return;
    ++i_Frames;
    const float now = Now();
    if (now > f_LastInterval + f_UpdateInterval) {
        // 31 frames in 0.52 s give 59.62; the divisor is the time really elapsed, which is a
        // little over the interval.
        f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
        i_Frames = 0;
        f_LastInterval = now;
    }
    char text[32];
    std::snprintf(text, sizeof text, "FPS:%.2f", static_cast<double>(f_Fps));
    fps_text->text = text;
}
