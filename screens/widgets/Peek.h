#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class GameLogicBase;

// On the preview picture beside the board: holding it (or the P key) lays the whole
// picture over the board until it is released; a tap shows it large over a dimmed screen
// until the next tap or the back key.
class Peek : public engine::Component {
public:
    // A press held this long peeks; a shorter one is a tap.
    static constexpr float kHoldSeconds = 0.25f;
    static constexpr const char* kOverlayName = "PeekPicture";
    static constexpr const char* kEnlargedName = "EnlargedPicture";

    // Makes the framed preview a peek for the controller's board.
    static void Attach(engine::GameObject& frame, GameLogicBase& c);

    bool peeking() const { return static_cast<bool>(overlay_); }
    void Enlarge();

protected:
    void Update() override;
    // The key's press and release come with input, which brings a frame.
    bool NeedsNextFrame() const override { return false; }

private:
    void Refresh();
    void CloseEnlarged();
    // The key reaches the preview only while nothing (a dialog, a panel, a text field) lies over it.
    bool KeyReachable() const;

    engine::Ref<GameLogicBase> board_;
    engine::Ref<engine::GameObject> overlay_;
    engine::Ref<engine::GameObject> enlarged_;
    bool pointerHeld_ = false;
    bool keyHeld_ = false;
};
