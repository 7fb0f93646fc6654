#include "shell/CanvasController.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "shell/GameConstValue.h"

float CanvasController::MatchFor(int screenWidth, int screenHeight, float sceneValue) {
    const float ratio = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    if (ratio < 0.5625f) return 0.0f;
    if (ratio > 0.5625f) return 1.0f;
    return sceneValue;
}

void CanvasController::Start() {
    auto* scaler = gameObject()->GetComponent<engine::CanvasScaler>();
    if (scaler == nullptr) return;
    scaler->referenceResolution = GameConstValue::CanvasScalerReferenceResolution;
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    sceneMatch_ = scaler->matchWidthOrHeight;
    scaler->matchWidthOrHeight = MatchFor(engine::Screen::width(), engine::Screen::height(), sceneMatch_);
    // Before the layout of the frame that first sees the new size, so no frame is drawn
    // or hit-tested with the old shape's match.
    scaler->onScreenSizeChanged.AddListener([self = engine::Ref<CanvasController>(this), scaler](engine::Vector2 size) {
        if (!self) return;
        scaler->matchWidthOrHeight = MatchFor(static_cast<int>(std::lround(size.x)),
                                              static_cast<int>(std::lround(size.y)), self->sceneMatch_);
    });
}
