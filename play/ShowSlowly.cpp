#include "play/ShowSlowly.h"

#include "engine/scene/GameObject.h"
#include "shell/GameConstValue.h"
#include "shell/Preferences.h"

void ShowSlowly::Awake() {
    // Objects made during a frame are drawn once before their first Start; hide them already.
    if (auto* image = gameObject()->GetComponent<engine::Image>()) image->color.a = 0.0f;
}

void ShowSlowly::Start() {
    img = gameObject()->GetComponent<engine::Image>();
    if (img) StartTask(FadeIn());
}

engine::Task ShowSlowly::FadeIn() {
    img->color.a = 0.0f;
    co_await engine::WaitUntil([this] { return mIsReady; });
    const int frames = shell::AnimationFrames(GameConstValue::BlockShowFrames);
    const float step = frames > 0 ? 1.0f / static_cast<float>(frames) : 1.0f;
    // One step more than the frame count, so the alpha ends a little above 1.
    for (int i = 0; frames > 0 && i <= frames; ++i) {
        if (!img) co_return;
        img->color.a += step;
        co_await engine::NextFrame();
    }
    if (img && img->color.a < 1.0f) {
        img->color.a = 1.0f;
        co_await engine::NextFrame();
    }
}
