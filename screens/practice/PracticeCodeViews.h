#pragma once

#include "engine/scene/GameObject.h"

class PracticeController;
class UiBuilder;

// The puzzle code row under the board (the code, which a tap copies, and the button that
// opens the code entry), and the code entry panel. The row is `y` above the canvas
// centre; `besideTestButton` leaves room on its left for the self-test button.
void BuildPuzzleCodeRow(UiBuilder& ui, engine::GameObject* canvas, PracticeController& c, float y,
                        bool besideTestButton);
void BuildPuzzleCodePanel(UiBuilder& ui, engine::GameObject* canvas, PracticeController& c);
