/*
 * Turns a screen size into the canvas scale. A fixed mode returns its own factor; the other modes
 * all go through one blend of the width and height ratios, taking the smaller end, the larger end
 * or a point between. The size event is separate, and no scale is cached, so changes a handler
 * makes count at the next query.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ScaleWithScreenSize(Vector2 screenSize, Vector2 referenceResolution, float match) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    // Blending exponents keeps opposite ratios balanced: twice the reference width and half its
    // height give 1 and -1, so match 0.5 yields exp2(0) = 1.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    const float t = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(ScaleWithScreenSize(screenSize, referenceResolution, 0.0f),
                            ScaleWithScreenSize(screenSize, referenceResolution, 1.0f));
        case ScreenMatchMode::Shrink:
            return std::max(ScaleWithScreenSize(screenSize, referenceResolution, 0.0f),
                            ScaleWithScreenSize(screenSize, referenceResolution, 1.0f));
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    return ScaleWithScreenSize(screenSize, referenceResolution, matchWidthOrHeight);
}

void CanvasScaler::FollowScreen(Vector2 screenSize) {
    if (screenSize == followedSize_) return;
    // Stored before the event, so a handler that calls back with the same size returns at once.
    followedSize_ = screenSize;
    onScreenSizeChanged.Invoke(screenSize);
}

}  // namespace engine
