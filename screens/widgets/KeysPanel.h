#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// The list of keys in the player's language, over the screens played from the keyboard
// (home and the play screens): ? or F1 opens it, Escape or its close button closes it.
// One per world, kept across scenes, on a canvas of its own above them; while it is
// open it takes every key, so the screen under it sees none. F11 switches full screen
// on those screens.
class KeysPanel : public engine::Component {
public:
    // Makes sure the panel listens to the keys; every screen that offers it calls this.
    static KeysPanel& Install(engine::World& world);
    // The public way in (a button of another panel): the list in the current language.
    static void Open(engine::World& world);
    bool isOpen() const;
    void Open();
    void Close();

private:
    static constexpr const char* kName = "KeysPanel";
    void Build();
    // Runs before the scene's updates, after the keys of the frame are known.
    void TakeKeys();

    engine::Ref<engine::GameObject> screen_;  // the dimmed screen with the panel, while open
};
