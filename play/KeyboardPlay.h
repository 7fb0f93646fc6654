#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class GameLogicBase;

// Play from the keyboard, beside the controller on its object: a cursor on one block
// (arrows or WASD move it, wrapping at the edges), Shift with a direction shifts the
// cursor's row or column by one block as a released drag does, and the tool keys press
// the screen's buttons (Ctrl+Z undo, Ctrl+Shift+Z or Ctrl+Y redo, H hint, O overlay).
// The cursor shows from the first key press and hides when the pointer goes down; it
// stays on its block when that block's line moves.
class KeyboardPlay : public engine::Component {
public:
    // The cursor's list index, -1 while it is hidden.
    int cursor() const;

protected:
    void Start() override;
    void Update() override;
    // A shown cursor rides with its line as it slides; keys come with input, which brings a frame.
    bool NeedsNextFrame() const override { return shown_; }

private:
    void Steer(int dx, int dy, bool shift);
    // The list index of the cursor's block, shown or not; -1 once it is gone.
    int BlockIndex() const;
    // Presses the button as a click would, while it is shown and can be pressed.
    static void Press(const engine::Ref<engine::GameObject>& object);
    // The board takes keys only while nothing (a dialog, a panel) lies over it.
    bool BoardReachable() const;
    void ShowCursor();
    void PlaceCursor();

    engine::Ref<GameLogicBase> logic_;
    engine::Ref<engine::GameObject> cursorObject_;
    engine::Ref<engine::GameObject> block_;  // under the cursor
    int cell_ = -1;                          // where the cursor was, for a block that went
    bool shown_ = false;
};
