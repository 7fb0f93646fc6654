#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/scene/Ref.h"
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

// The scene's main camera object, which holds a play screen's controller.
engine::GameObject* MainCamera(engine::World& world);
// The play screen's controller on a new main camera, knowing its canvas.
template <typename Controller>
Controller* AddController(engine::World& world, engine::GameObject* canvas) {
    auto* controller = MainCamera(world)->AddComponent<Controller>();
    controller->mCanvas = canvas;
    return controller;
}

// The framed game area centred `centreY` above the canvas centre, its four label strips
// and the label template, set on the controller.
engine::GameObject* Build(UiBuilder& ui, engine::GameObject* canvas, GameLogicBase& controller, float centreY);
// A surface pill with an icon and a label (moves, time), centred at (x, y) from the canvas
// centre; returns the label's object.
engine::GameObject* Counter(UiBuilder& ui, const std::string& name, engine::GameObject* canvas, float x, float y,
                            const std::string& icon);

inline constexpr float kRound = 140.0f;     // round buttons
inline constexpr float kToolsY = 230.0f;    // the tool row's centre above the bottom edge
inline constexpr float kPreview = 300.0f;   // the preview picture
inline constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};  // behind a panel

// A child whose centre sits at `position` from an anchor point of its parent.
engine::GameObject* Anchored(UiBuilder& ui, const std::string& name, engine::GameObject* parent,
                             engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
// A main-atlas sprite filling the object, its aspect kept.
engine::Image* Picture(UiBuilder& ui, engine::GameObject* object, const std::string& sprite);
// An icon that lets touches through, centred at (x, y) from the parent's centre.
engine::Image* Icon(UiBuilder& ui, const std::string& name, engine::GameObject* parent, float x, float y,
                    float side, const std::string& sprite);
// An empty label centred at (x, y) from the parent's centre.
engine::Text* Line(UiBuilder& ui, const std::string& name, engine::GameObject* parent, float x, float y,
                   float width, float height, int size, engine::Color color,
                   engine::FontWeight weight = engine::FontWeight::Regular,
                   engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A round button drawn with a whole-button sprite, with the click sound; what it carries
// dims with it while it is disabled.
engine::Button* RoundButton(UiBuilder& ui, const std::string& name, engine::GameObject* parent,
                            engine::Vector2 anchor, engine::Vector2 position, const std::string& sprite);
// A round button: an icon on a disc sprite, dark on the amber one.
engine::Button* IconRoundButton(UiBuilder& ui, const std::string& name, engine::GameObject* parent,
                                engine::Vector2 anchor, engine::Vector2 position, const std::string& disc,
                                const std::string& icon);
// A round tool button at `x` from the centre and `y` above the bottom edge, its icon on a
// disc and a caption under it; returns the button.
engine::Button* ToolButton(UiBuilder& ui, const std::string& name, engine::GameObject* canvas, float x,
                           const std::string& disc, const std::string& icon, const std::string& captionKey,
                           float y = kToolsY);
// The 123ABC toggle with its two captions, set on the controller.
void OverlayToggle(UiBuilder& ui, engine::GameObject* canvas, GameLogicBase& c, float x, float y = kToolsY);
// The framed preview picture, `side` across, set on the controller.
void Preview(UiBuilder& ui, engine::GameObject* canvas, GameLogicBase& c, float x, float y = kToolsY,
             float side = kPreview);
// The redo button beside the undo one, set on the controller and bound to its redo;
// disabled until a move has been undone.
void RedoTool(UiBuilder& ui, engine::GameObject* canvas, GameLogicBase& c, float x, float y = kToolsY);
// The undo and redo buttons, the 123ABC toggle and the preview picture in the bottom row at the given x.
void Tools(UiBuilder& ui, engine::GameObject* canvas, GameLogicBase& c, float undoX, float redoX, float overlayX,
           float previewX);
// A wide nine-slice button with an icon and a caption, centred at (x, y) in the parent;
// they dim with it while it is disabled.
engine::Button* WideButton(UiBuilder& ui, const std::string& name, engine::GameObject* parent, float x, float y,
                           float width, const std::string& face, const std::string& icon, const std::string& text,
                           engine::Color ink);
// A panel of this height over a dimmed screen that takes every touch behind it, and the
// back key while it is open, which calls `close`; returns the panel ("Panel" in an object
// named `name`, inactive), which grows with the canvas (its GrowWithParent).
engine::GameObject* DimmedPanel(UiBuilder& ui, engine::GameObject* canvas, const std::string& name, float width,
                                float height, std::function<void()> close);
// Buttons side by side (made by WideButton) draw their captions at one size: the
// smallest that each caption fits its own box at.
void OneCaptionSize(std::initializer_list<engine::Button*> buttons);
// A panel's two buttons along its bottom edge: Cancel on the left, which calls `cancel`,
// and the panel's action on the right (named `name`, drawn with `face`); returns the action.
engine::Button* CancelAndActionButtons(UiBuilder& ui, engine::GameObject* panel, float width, float height,
                                       std::function<void()> cancel, const std::string& name, const std::string& face,
                                       const std::string& icon, const std::string& text, engine::Color ink);
// The win panel: the star, "Well done!", a level line, the moves and the time, set on the
// controller; returns the panel for the mode's buttons along its bottom edge. The back key
// hides it, leaving the finished board in view.
engine::GameObject* WinPanel(UiBuilder& ui, engine::GameObject* canvas, GameLogicBase& c, float height,
                             engine::GameObject** levelText);
// The panel's height: room for the results and one row of buttons.
inline constexpr float kWinPanelHeight = 680.0f;
inline constexpr float kPanelWidth = 840.0f;

// Clicks of the button call the operation while the controller lives.
template <typename T, typename Operation>
void Wire(engine::Button* button, const engine::Ref<T>& controller, Operation operation) {
    if (button == nullptr) return;
    button->onClick.AddListener([controller, operation] {
        if (controller) (controller.get()->*operation)();
    });
}
// An action that runs the operation while the controller lives.
template <typename T, typename Operation, typename... Args>
std::function<void()> Bind(const engine::Ref<T>& controller, Operation operation, Args... args) {
    return [controller, operation, args...] {
        if (controller) (controller.get()->*operation)(args...);
    };
}
// The button of a scene object, or null.
engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& object);

}  // namespace play_board
