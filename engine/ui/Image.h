#pragma once

#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or, without one, a solid rectangle) filling the object's rectangle.
class Image : public Graphic {
public:
    enum class Type {
        Simple,  // the sprite stretched over the rectangle
        Sliced,  // nine-slice: the sprite's borders keep their size, the middle stretches
        Filled,  // horizontal fill from the left, `fillAmount` of the width
    };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    float fillAmount = 1.0f;
    // Canvas units per sprite pixel of a sliced border.
    float borderScale = 1.0f;
    // Simple mode: keep the sprite's proportions, centred in the rectangle.
    bool preserveAspect = false;

    void AppendDrawItems(const DrawContext& context, DrawList& out) override;

private:
    void AppendSliced(const DrawContext& context, DrawList& out, Color color) const;
};

}  // namespace engine
