/*
 * Turns anchors, pivot, size, rotation and scale into rectangles and affine maps, first against
 * one parent rectangle and then along the whole parent chain. PlacementOf walks that chain, and
 * the object queries after it read its result; nothing is cached, so a query sees the transforms
 * as they are at that moment. The last functions go the other way and write the anchors, size and
 * position that the same formulas later read back.
 */
#include "engine/ui/RectLayout.h"

namespace engine {

Rect LocalRect(const RectTransform& rect, Vector2 parentSize) {
    // Anchors 0 and 1 in a parent 200 wide with a sizeDelta of -20 give a width of 180; with pivot
    // 0.5 the left edge is then at -90.
    const Vector2 size = Vector2::Scale(rect.anchorMax - rect.anchorMin, parentSize) + rect.sizeDelta;
    return {-rect.pivot.x * size.x, -rect.pivot.y * size.y, size.x, size.y};
}

Vector2 PivotInParent(const RectTransform& rect, const Rect& parentRect) {
    const Vector2 origin{parentRect.x, parentRect.y};
    const Vector2 size = parentRect.size();
    const Vector2 anchorMin = origin + Vector2::Scale(rect.anchorMin, size);
    const Vector2 anchorMax = origin + Vector2::Scale(rect.anchorMax, size);
    const Vector2 reference = anchorMin + Vector2::Scale(anchorMax - anchorMin, rect.pivot);
    return reference + rect.anchoredPosition;
}

Affine LocalToParent(const RectTransform& rect, const Rect& parentRect) {
    Affine placement = Affine::Translate(PivotInParent(rect, parentRect));
    if (rect.rotationZ != 0.0f) placement = placement * Affine::Rotate(rect.rotationZ);
    return placement * Affine::Scale(rect.localScale);
}

Rect RectInParent(const RectTransform& rect, const Rect& parentRect) {
    return LocalToParent(rect, parentRect).Bounds(LocalRect(rect, parentRect.size()));
}

namespace {

// A root is placed on the screen by its own position: its parent rectangle is a point at the origin.
constexpr Rect kRootParent{0.0f, 0.0f, 0.0f, 0.0f};

struct Placement {
    Affine toScreen;
    Rect rect;
};

Placement PlacementOf(const GameObject& object) {
    const RectTransform& own = object.rect();
    if (object.parent() == nullptr) {
        return {LocalToParent(own, kRootParent), LocalRect(own, kRootParent.size())};
    }
    // The parent is worked out first because the child's size and pivot both depend on the
    // parent's rectangle.
    const Placement parent = PlacementOf(*object.parent());
    return {parent.toScreen * LocalToParent(own, parent.rect), LocalRect(own, parent.rect.size())};
}

}  // namespace

Rect LocalRectOf(const GameObject& object) {
    return PlacementOf(object).rect;
}

Affine LocalToScreen(const GameObject& object) {
    return PlacementOf(object).toScreen;
}

Rect RectOnScreen(const GameObject& object) {
    const Placement placement = PlacementOf(object);
    return placement.toScreen.Bounds(placement.rect);
}

Rect RectOnCanvas(const GameObject& object) {
    const GameObject* root = &object;
    while (root->parent() != nullptr) root = root->parent();
    const Placement rootPlacement = PlacementOf(*root);
    Affine toCanvas;
    // A root scaled to zero has no inverse; the result is then an empty rectangle.
    if (!rootPlacement.toScreen.Invert(toCanvas)) return {};
    const Placement placement = PlacementOf(object);
    Rect inRoot = (toCanvas * placement.toScreen).Bounds(placement.rect);
    // Root space has its origin at the root's pivot: with a root 800 wide and pivot 0.5, the left
    // edge at -400 becomes 0.
    inRoot.x -= rootPlacement.rect.x;
    inRoot.y -= rootPlacement.rect.y;
    return inRoot;
}

Vector2 ScreenToLocal(const GameObject& object, Vector2 screenPoint) {
    Affine toLocal;
    if (!LocalToScreen(object).Invert(toLocal)) return {};
    return toLocal.Apply(screenPoint);
}

void Place(RectTransform& rect, Vector2 anchor, Vector2 position, Vector2 size) {
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
}

void Reanchor(RectTransform& rect, Vector2 parentSize, Vector2 anchorMin, Vector2 anchorMax) {
    // Pivot and size must be read before the anchors are overwritten. A rectangle 40 wide with its
    // centre pivot 30 into a parent of 100, given anchors 0 and 1, gets sizeDelta -60 and position
    // 30 - 0 - 50 = -20.
    const Vector2 pivot = PivotInParent(rect, {0.0f, 0.0f, parentSize.x, parentSize.y});
    const Vector2 size = LocalRect(rect, parentSize).size();
    const Vector2 span = Vector2::Scale(anchorMax - anchorMin, parentSize);
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = size - span;
    rect.anchoredPosition = pivot - Vector2::Scale(anchorMin, parentSize) - Vector2::Scale(span, rect.pivot);
}

void Stretch(RectTransform& rect, float left, float bottom, float right, float top) {
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 0.5f};
    // Insets of 10 left and 30 right give sizeDelta -40 and position -10: in a parent 200 wide
    // that covers 10 to 170.
    rect.sizeDelta = {-(left + right), -(bottom + top)};
    rect.anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

}  // namespace engine
