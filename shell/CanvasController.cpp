#include "shell/CanvasController.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "shell/GameConstValue.h"

namespace {

constexpr float kPhone = 9.0f / 16.0f;

}  // namespace

float CanvasController::MatchFor(int screenWidth, int screenHeight, float sceneValue) {
    const float ratio = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    if (ratio < kPhone) return 0.0f;
    if (ratio > kPhone) return 1.0f;
    return sceneValue;
}

engine::Vector2 CanvasController::ReferenceFor(int screenWidth, int screenHeight) {
    engine::Vector2 reference = GameConstValue::CanvasScalerReferenceResolution;
    if (screenWidth <= 0 || screenHeight <= 0) return reference;
    // How much wider than a phone, 0 at 9:16; a sixth more height from 3:4 (a tablet) on,
    // falling back to none at a square, so a turned phone or a desktop window keeps the
    // phone's page at full height.
    const float wider = static_cast<float>(screenWidth) / static_cast<float>(screenHeight) / kPhone - 1.0f;
    const float square = 1.0f / kPhone - 1.0f;
    const float extra = std::clamp(std::min(wider, square - wider) * 0.5f, 0.0f, 1.0f / 6.0f);
    reference.y *= 1.0f + extra;
    return reference;
}

void CanvasController::Follow(engine::Vector2 screen) {
    auto* scaler = gameObject()->GetComponent<engine::CanvasScaler>();
    if (scaler == nullptr) return;
    const int width = static_cast<int>(std::lround(screen.x));
    const int height = static_cast<int>(std::lround(screen.y));
    scaler->referenceResolution = ReferenceFor(width, height);
    scaler->matchWidthOrHeight = MatchFor(width, height, sceneMatch_);
}

void CanvasController::Start() {
    auto* scaler = gameObject()->GetComponent<engine::CanvasScaler>();
    if (scaler == nullptr) return;
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    sceneMatch_ = scaler->matchWidthOrHeight;
    Follow({static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
    // Before the layout of the frame that first sees the new size, so no frame is drawn
    // or hit-tested with the old shape's match.
    scaler->onScreenSizeChanged.AddListener([self = engine::Ref<CanvasController>(this)](engine::Vector2 size) {
        if (self) self->Follow(size);
    });
}
