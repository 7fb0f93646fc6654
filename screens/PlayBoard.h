#pragma once

#include <string>

#include "screens/UiBuilder.h"

class GameLogicBase;

// The parts every play screen lays out alike, in canvas units.
namespace play_board {

inline constexpr float kArea = 900.0f;  // the game area, a square
inline constexpr float kEdge = 44.0f;   // the strip of edge labels along each side
inline constexpr float kCounterWidth = (kArea - 24.0f) * 0.5f;
inline constexpr float kCounterHeight = 100.0f;
// From the board's centre to the outer edge of its label strips.
inline constexpr float kReach = kArea * 0.5f + 16.0f + kEdge;

// The framed game area centred `centreY` above the canvas centre, its four label strips
// and the label template, set on the controller.
engine::GameObject* Build(UiBuilder& ui, engine::GameObject* canvas, GameLogicBase& controller, float centreY);
// A surface pill with an icon and a label (moves, time), centred at (x, y) from the canvas
// centre; returns the label's object.
engine::GameObject* Counter(UiBuilder& ui, const std::string& name, engine::GameObject* canvas, float x, float y,
                            const std::string& icon);

}  // namespace play_board
