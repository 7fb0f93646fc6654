#pragma once

#include <memory>
#include <string>

#include "engine/gfx/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

// Shorthands that scene builders lay screens out with, in canvas units.
class UiBuilder {
public:
    explicit UiBuilder(engine::World& world);

    engine::World& world;
    std::shared_ptr<engine::Sprite> button;  // corner radius of buttons and cards
    std::shared_ptr<engine::Sprite> panel;   // corner radius of panels
    std::shared_ptr<engine::Sprite> small;   // small rounded marks and tracks

    // A root canvas that scales with the screen (reference 1080 x 1920), with the
    // background gradient filling it.
    engine::GameObject* Canvas();
    // The reference-width column (1080 units) centred on the parent and as tall as it. A
    // layout placed in it from its top-left corner stays centred where the canvas scaler
    // matches the height (screens wider than 9:16) and the canvas is wider than 1080.
    engine::GameObject* Column(engine::GameObject* parent);
    // The part of a screen between its bars, `top` below the canvas's top edge and `bottom`
    // above its bottom edge, that grows uniformly where the canvas has room to spare both
    // ways (an upright tablet); with `fillHeight` it also takes a taller canvas's spare
    // height (a tall phone). Returns a page to build that part in, in the reference canvas's
    // coordinates: 1080 x 1920 at the reference, centred where the canvas's centre is.
    engine::GameObject* Growing(const std::string& name, engine::GameObject* canvas, float top, float bottom,
                                bool fillHeight = false);
    // An object centred in a parent as large as the canvas (a panel over the dimmed screen)
    // grows uniformly with it, as `Growing` does; with `fillHeight` it also takes a taller
    // canvas's spare height, for what is anchored to its top and bottom to move apart, and
    // with `fillWidth` the spare width.
    static void GrowWithCanvas(engine::GameObject* object, bool fillHeight = false, bool fillWidth = false);
    // The children of `parent`, laid out at this size, that sit at a point of it keep to the
    // nearer of its top and bottom edges as it grows taller.
    static void KeepToNearerEdges(engine::GameObject* parent, engine::Vector2 size);
    // A child placed from the parent's top-left corner, y down, as a layout is read.
    engine::GameObject* Box(const std::string& name, engine::GameObject* parent, float x, float y, float width,
                            float height);
    // A child centred on the parent's centre, offset by (x, y) with y up.
    engine::GameObject* Centred(const std::string& name, engine::GameObject* parent, float x, float y,
                                float width, float height);
    engine::Image* Fill(engine::GameObject* object, engine::Color color,
                        const std::shared_ptr<engine::Sprite>& sprite = nullptr);
    engine::Text* Label(engine::GameObject* object, const std::string& text, int size, engine::Color color,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft,
                        engine::FontWeight weight = engine::FontWeight::Regular);
    // One line that shrinks, down to `smallest`, rather than leave its box: long
    // translations stay whole.
    static engine::Text* FitOneLine(engine::Text* label, int smallest);
    // A label stretched over its parent, centred.
    engine::Text* Caption(engine::GameObject* parent, const std::string& text, int size, engine::Color color);
    engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, float x, float y, float width,
                               float height, engine::Color color, const std::string& text, engine::Color textColor);
    // A button with an icon sprite centred on its face.
    engine::Button* MakeIconButton(const std::string& name, engine::GameObject* parent, float x, float y,
                                   float width, float height, engine::Color color,
                                   const std::shared_ptr<engine::Sprite>& icon, float iconSize);
    // A one-line input: a dark well in a hairline frame that turns teal while focused,
    // the text in numbers' size, a placeholder in the disabled grey, a teal caret.
    engine::TextField* MakeTextField(const std::string& name, engine::GameObject* parent, float x, float y,
                                     float width, float height, const std::string& placeholder,
                                     bool digitsOnly = false);
    // The scrolled content of a list `view`: anchored at its top and as wide as it, a grid of
    // `columns` centred cells `gap` apart and from the edges that grows to hold them.
    engine::GameObject* GridContent(engine::GameObject* view, engine::Vector2 cell, float gap, int columns);
    // A toggle drawn with the `off` sprite, and `on` over it while it is on.
    // A sprite of the game's "main" atlas, null while the atlas is not loaded.
    static std::shared_ptr<engine::Sprite> MainSprite(const std::string& name);
    engine::Toggle* MakeToggle(const std::string& name, engine::GameObject* parent, float x, float y, float width,
                               float height, const std::shared_ptr<engine::Sprite>& off,
                               const std::shared_ptr<engine::Sprite>& on, bool isOn);
};
