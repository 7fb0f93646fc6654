#pragma once

#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class GameLogicBase;
class BlockController;

// How a line in motion looks, beside the controller on its object. The line under the
// finger is lifted (a light tint, a shadow on its far side) while it is dragged. A block cut
// by the board's left or bottom edge has its mark outside the board, so the mark is shown
// again on the part that is inside, as every other block shows its own.
class DragLook : public engine::Component {
public:
    // Whether a dragged line is lifted now.
    bool lineLifted() const { return lifted_; }
    // The home index of the block whose mark shows at the edge; -1 while none does.
    int edgeMarkHome() const { return markHome_; }

protected:
    void Start() override;
    void Update() override;
    // Shown, it follows its line as the line slides or drops.
    bool NeedsNextFrame() const override { return lifted_ || markHome_ >= 0; }

private:
    // The objects under the board, made once and kept drawn over the blocks of each level.
    bool Prepare(engine::GameObject& area);
    const BlockController* DraggedLine() const;
    void PlaceLift(const BlockController* dragged);
    void PlaceEdgeMark();

    engine::Ref<GameLogicBase> logic_;
    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::GameObject> tint_;
    engine::Ref<engine::GameObject> shadow_;
    engine::Ref<engine::GameObject> mark_;
    bool lifted_ = false;
    int markHome_ = -1;
};
