#pragma once

#include <functional>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

// On a dialog or panel: while its object is active, the back key closes it before the
// screen behind reads the key. Of several open ones the one drawn on top takes it, so each
// press closes one, the topmost first; only a press that no panel takes reaches the screen.
class ClosesOnBack : public Component {
public:
    std::function<void()> close;  // may be empty: the panel then only keeps the key from the screen
};

// Hands the back key to the topmost open ClosesOnBack; false when none is open.
bool CloseTopmostOnBack(const World& world, Vector2 screenSize);

}  // namespace engine
