#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Shares the object's rectangle evenly among its active children, in child order: left
// to right, or top to bottom; each child fills the other direction. The labels along an
// edge of a board sit one per line this way, whatever the board's size.
class LineLayout : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    Axis axis = Axis::Horizontal;

    void Arrange();
};

}  // namespace engine
