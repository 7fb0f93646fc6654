#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Affine.h"

namespace engine {

// Rectangle transform computations. A rectangle's own space has its origin at its
// pivot; the parent's rectangle is given in the parent's own space. A root's parent
// space is the screen (pixels, origin bottom-left): a canvas root keeps its screen
// placement in its transform (position = screen centre, scale = canvas scale).

// The rectangle in its own space: its size follows the anchors' span of the parent plus sizeDelta.
Rect LocalRect(const RectTransform& rect, Vector2 parentSize);
// Where the pivot sits in the parent's space: the anchors' reference point plus the anchored position.
Vector2 PivotInParent(const RectTransform& rect, const Rect& parentRect);
// Own space to the parent's space: pivot placement, then rotation and scale about the pivot.
Affine LocalToParent(const RectTransform& rect, const Rect& parentRect);
// The rectangle in the parent's space (the box around it when rotated).
Rect RectInParent(const RectTransform& rect, const Rect& parentRect);

// Object helpers, walking up to the root.
Rect LocalRectOf(const GameObject& object);
Affine LocalToScreen(const GameObject& object);
Rect RectOnScreen(const GameObject& object);
// In canvas units, origin at the bottom-left of the root canvas.
Rect RectOnCanvas(const GameObject& object);
Vector2 ScreenToLocal(const GameObject& object, Vector2 screenPoint);

// Placement shorthands for scene builders.
// Anchors and pivot at one point of the parent (0..1), the pivot at `position` from it.
void Place(RectTransform& rect, Vector2 anchor, Vector2 position, Vector2 size);
// New anchors, the rectangle staying where it is in a parent of this size: a layout placed
// at the reference size then keeps to the chosen edges, or spans them, as the parent grows.
void Reanchor(RectTransform& rect, Vector2 parentSize, Vector2 anchorMin, Vector2 anchorMax);
// Stretched over the parent with the given insets.
void Stretch(RectTransform& rect, float left = 0.0f, float bottom = 0.0f, float right = 0.0f,
             float top = 0.0f);

}  // namespace engine
