/*
 * Sets the canvas scaler once, at start, from the screen size of that moment; an object without a
 * scaler is left alone.
 */
#include "shell/CanvasController.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "shell/GameConstValue.h"

float CanvasController::MatchFor(int screenWidth, int screenHeight, float sceneValue) {
    const float ratio = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // 1080 by 2400 gives 0.45 and matches the width; 1536 by 2048 gives 0.75 and matches the
    // height. 0.5625 is 9/16, which a float holds exactly, so 1080 by 1920 falls through to the
    // scene's value.
    if (ratio < 0.5625f) return 0.0f;
    if (ratio > 0.5625f) return 1.0f;
    return sceneValue;
}

void CanvasController::Start() {
    auto* scaler = gameObject()->GetComponent<engine::CanvasScaler>();
    if (scaler == nullptr) return;
    scaler->referenceResolution = GameConstValue::CanvasScalerReferenceResolution;
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->matchWidthOrHeight = MatchFor(engine::Screen::width(), engine::Screen::height(), scaler->matchWidthOrHeight);
}
