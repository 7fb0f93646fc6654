#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/DrawList.h"

namespace engine {

// Something on a canvas that draws and can be hit by the pointer.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // A multiplier over `color` owned by the widget that drives this graphic (pressed and
    // disabled tints, a toggle's check mark), so game code keeps `color` to itself.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    Color FinalColor() const {
        return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
    }

    virtual void AppendDrawItems(const DrawContext& context, DrawList& out) = 0;

private:
    Color tint_ = Color::White();
};

}  // namespace engine
