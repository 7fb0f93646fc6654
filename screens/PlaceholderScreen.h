#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class World;
}

// Stands for a screen that has not been built yet: it shows the screen's name, keeps
// the start-up rule (back to loading while the game is not ready) and quits on back.
class PlaceholderScreen : public engine::Component {
protected:
    void Awake() override;
    void Update() override;
    bool NeedsNextFrame() const override { return false; }  // reacts to keys only
};

void BuildPlaceholderScene(engine::World& world, const std::string& title);
