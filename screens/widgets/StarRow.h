#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Task.h"

class UiBuilder;

// A row "Stars" of three empty stars named "1" to "3", `side` across and `apart` from
// centre to centre, centred at (x, y) from the parent's centre.
engine::GameObject* BuildStarRow(UiBuilder& ui, engine::GameObject* parent, float x, float y, float side, float apart);
// A row of three stars named "1" to "3": the first `count` filled amber, the rest empty.
void FillStarRow(engine::GameObject* row, int count);

// On a row of stars: fills the earned ones one after another once `ready` holds, a step
// apart at the normal animation speed, all at once when animations are off.
class StarRowFill : public engine::Component {
public:
    static constexpr double kStepSeconds = 0.15;

    // Starts over from an empty row.
    void Play(int count, std::function<bool()> ready);

private:
    engine::Task Run(int count, std::function<bool()> ready);

    engine::TaskHandle run_;
};
