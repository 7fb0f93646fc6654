#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

// Lays the active children out in rows of a fixed column count, in child order, from
// the top-left: each child is anchored at the top-left corner, sized to the cell, and
// placed so that its rectangle fills its cell. The UI system runs it before input and
// after every frame.
class GridLayout : public Component {
public:
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{};
    Padding padding;
    int columnCount = 1;
    // Centre the columns in the width (else they start at the left padding).
    bool centerColumns = false;
    // Grow or shrink the object's own height to its rows (a list's content).
    bool fitHeight = false;

    void Arrange();
    float PreferredHeight(int childCount) const;
};

}  // namespace engine
