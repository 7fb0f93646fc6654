/*
 * Builds the objects that screens are made of: canvas, layout regions, labels, buttons, fields,
 * toggles and grids. The builder keeps a reference to the world plus three rounded sprites made
 * once in the constructor and shared by what it draws. The larger widgets are put together from
 * the small helpers: Box or Centred places a child, Fill gives it an image, Label or Caption its
 * text, and the interactive component is added last. Callers get back the new object or component
 * and can adjust it further. The growth helpers record the layout as it stands when they are
 * called, so positions and sizes must be set before them.
 */
#include "screens/UiBuilder.h"

#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/GrowWithParent.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Shapes.h"
#include "screens/Style.h"
#include "shell/CanvasController.h"
#include "shell/Game.h"
#include "shell/GameConstValue.h"

UiBuilder::UiBuilder(engine::World& w)
    : world(w),
      button(engine::MakeRoundedRectSprite(28)),
      panel(engine::MakeRoundedRectSprite(40)),
      small(engine::MakeRoundedRectSprite(16)) {}

engine::GameObject* UiBuilder::Canvas() {
    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<CanvasController>();
    // The gradient is the canvas's first child, ahead of whatever a screen adds afterwards. It is
    // stretched, so it covers the canvas at any size.
    engine::GameObject* background = world.CreateObject("Background", canvas);
    engine::Stretch(background->rect());
    background->AddComponent<engine::Image>()->sprite =
        engine::MakeVerticalGradientSprite(style::kBackgroundTop, style::kBackgroundBottom);
    return canvas;
}

engine::GameObject* UiBuilder::Column(engine::GameObject* parent) {
    engine::GameObject* column = world.CreateObject("Column", parent);
    engine::RectTransform& rect = column->rect();
    rect.anchorMin = {0.5f, 0.0f};
    rect.anchorMax = {0.5f, 1.0f};
    rect.pivot = {0.5f, 0.5f};
    // The anchors meet at the middle horizontally, so x is a real width. Vertically they span the
    // parent, so a size of 0 means exactly the parent's height.
    rect.sizeDelta = {GameConstValue::CanvasScalerReferenceResolution.x, 0.0f};
    return column;
}

// Nests three objects: a region inset by the bars, a stage in it that scales, and a page in the
// stage that restores full-canvas coordinates. Only the stage carries GrowWithParent, so what is
// built in the page scales along with it.
engine::GameObject* UiBuilder::Growing(const std::string& name, engine::GameObject* canvas, float top, float bottom,
                                      bool fillHeight) {
    const engine::Vector2 reference = GameConstValue::CanvasScalerReferenceResolution;
    engine::GameObject* region = world.CreateObject(name, canvas);
    engine::Stretch(region->rect(), 0.0f, bottom, 0.0f, top);
    engine::GameObject* stage = world.CreateObject("Stage", region);
    auto* grow = stage->AddComponent<engine::GrowWithParent>();
    // The size at which the scale is 1: the reference canvas less both bars. With top 200 and
    // bottom 100 that is 1080 by 1620.
    grow->laidOutFor = {reference.x, reference.y - top - bottom};
    grow->size = grow->laidOutFor;
    grow->fillHeight = fillHeight;
    engine::GameObject* page = world.CreateObject("Page", stage);
    engine::RectTransform& rect = page->rect();
    rect.anchorMin = {0.5f, 0.0f};
    rect.anchorMax = {0.5f, 1.0f};
    rect.pivot = {0.5f, 0.5f};
    // The page spans the stage's height and adds the bars back: 1620 + 300 = 1920 in the same
    // example, the reference height again.
    rect.sizeDelta = {reference.x, top + bottom};
    // Unequal bars put the stage's centre off the canvas's. With top 200 and bottom 100 the stage
    // is centred at 910 from the bottom, and the shift of (200 - 100) / 2 = 50 brings the page to
    // 960, the canvas's middle.
    rect.anchoredPosition = {0.0f, (top - bottom) * 0.5f};
    return page;
}

// Copies the object's position and size as they are now, so place and size it before calling this;
// later changes to its rect don't reach the recorded layout.
void UiBuilder::GrowWithCanvas(engine::GameObject* object, bool fillHeight, bool fillWidth) {
    auto* grow = object->AddComponent<engine::GrowWithParent>();
    grow->laidOutFor = GameConstValue::CanvasScalerReferenceResolution;
    grow->position = object->rect().anchoredPosition;
    grow->size = object->rect().sizeDelta;
    grow->fillHeight = fillHeight;
    grow->fillWidth = fillWidth;
}

// Walks only the direct children present at the time of the call, so it belongs after the panel's
// contents have been added.
void UiBuilder::KeepToNearerEdges(engine::GameObject* parent, engine::Vector2 size) {
    for (const auto& child : parent->children()) {
        engine::RectTransform& rect = child->rect();
        if (rect.anchorMin != rect.anchorMax) continue;  // spans the parent: grows with it
        const float centre = engine::RectInParent(rect, {0.0f, 0.0f, size.x, size.y}).center().y;
        // The horizontal anchor is kept and only the vertical one moves. In a parent 680 high, a
        // child centred at 500 goes to the top edge and one at 100 to the bottom; one exactly at
        // 340 counts as top.
        const engine::Vector2 edge{rect.anchorMin.x, centre >= size.y * 0.5f ? 1.0f : 0.0f};
        // Takes the laid-out size so that the child's offset can be worked out against its new
        // anchor.
        engine::Reanchor(rect, size, edge, edge);
    }
}

engine::GameObject* UiBuilder::Box(const std::string& name, engine::GameObject* parent, float x, float y,
                                   float width, float height) {
    engine::GameObject* object = world.CreateObject(name, parent);
    engine::RectTransform& rect = object->rect();
    rect.anchorMin = rect.anchorMax = {0.0f, 1.0f};
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {width, height};
    // The pivot is the centre while x and y name the top-left corner, so half the size is added
    // and y is negated. A 200 by 60 box at (40, 100) gets the position (140, -130).
    rect.anchoredPosition = {x + width * 0.5f, -y - height * 0.5f};
    return object;
}

engine::GameObject* UiBuilder::Centred(const std::string& name, engine::GameObject* parent, float x, float y,
                                       float width, float height) {
    engine::GameObject* object = world.CreateObject(name, parent);
    engine::RectTransform& rect = object->rect();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {width, height};
    rect.anchoredPosition = {x, y};
    return object;
}

engine::Image* UiBuilder::Fill(engine::GameObject* object, engine::Color color,
                               const std::shared_ptr<engine::Sprite>& sprite) {
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    image->sprite = sprite;
    // Slicing keeps the rounded corners from stretching with the box; without a sprite the image's
    // default type is left alone.
    if (sprite) image->type = engine::Image::Type::Sliced;
    return image;
}

engine::Text* UiBuilder::Label(engine::GameObject* object, const std::string& text, int size, engine::Color color,
                               engine::TextAnchor alignment, engine::FontWeight weight) {
    return engine::AddText(*object, text, size, color, alignment, weight);
}

// The label's present font size becomes the upper limit, so set the size before calling this.
engine::Text* UiBuilder::FitOneLine(engine::Text* label, int smallest) {
    label->wrap = false;
    label->bestFit = true;
    label->minSize = smallest;
    label->maxSize = label->fontSize;
    return label;
}

engine::Text* UiBuilder::Caption(engine::GameObject* parent, const std::string& text, int size,
                                 engine::Color color) {
    engine::GameObject* object = world.CreateObject("Label", parent);
    engine::Stretch(object->rect());
    return Label(object, text, size, color, engine::TextAnchor::MiddleCenter, engine::FontWeight::Medium);
}

engine::Button* UiBuilder::MakeButton(const std::string& name, engine::GameObject* parent, float x, float y,
                                      float width, float height, engine::Color color, const std::string& text,
                                      engine::Color textColor) {
    engine::GameObject* object = Box(name, parent, x, y, width, height);
    Fill(object, color, button);
    Caption(object, text, 48, textColor);
    return object->AddComponent<engine::Button>();
}

engine::Button* UiBuilder::MakeIconButton(const std::string& name, engine::GameObject* parent, float x, float y,
                                          float width, float height, engine::Color color,
                                          const std::shared_ptr<engine::Sprite>& icon, float iconSize) {
    engine::GameObject* object = Box(name, parent, x, y, width, height);
    Fill(object, color, button);
    engine::GameObject* glyph = Centred("Icon", object, 0.0f, 0.0f, iconSize, iconSize);
    auto* image = glyph->AddComponent<engine::Image>();
    image->sprite = icon;
    image->preserveAspect = true;
    // Only the button's face takes touches, so a press on the icon lands on the button's own
    // object.
    image->raycastTarget = false;
    return object->AddComponent<engine::Button>();
}

// Layers a frame, a well, the text with its caret, and the placeholder, then hands the parts to
// the TextField, which works on them through these pointers.
engine::TextField* UiBuilder::MakeTextField(const std::string& name, engine::GameObject* parent, float x, float y,
                                            float width, float height, const std::string& placeholder,
                                            bool digitsOnly) {
    constexpr float kFrame = 4.0f;
    constexpr float kInset = 32.0f;
    engine::GameObject* object = Box(name, parent, x, y, width, height);
    engine::Image* frame = Fill(object, engine::Color::White(), button);  // takes the press that focuses
    engine::GameObject* well = world.CreateObject("Well", object);
    // The frame image fills the whole box and the well covers all but 4 units on each side; what
    // still shows is the border that the tints below colour.
    engine::Stretch(well->rect(), kFrame, kFrame, kFrame, kFrame);
    Fill(well, style::kBackgroundBottom, button)->raycastTarget = false;

    engine::GameObject* textObject = world.CreateObject("Text", object);
    engine::Stretch(textObject->rect(), kInset, 0.0f, kInset, 0.0f);
    engine::Text* text = Label(textObject, "", style::kNumberSize, style::kTitle, engine::TextAnchor::MiddleLeft,
                               engine::FontWeight::Medium);
    text->wrap = false;
    engine::GameObject* caretObject = world.CreateObject("Caret", textObject);
    // The caret is a child of the text object, anchored at its left middle, so it shares the
    // text's inset. Its height is 52 * 1.2 = 62.4 units.
    engine::Place(caretObject->rect(), {0.0f, 0.5f}, {3.0f, 0.0f}, {4.0f, style::kNumberSize * 1.2f});
    engine::Image* caret = Fill(caretObject, style::kTeal);
    caret->raycastTarget = false;

    engine::GameObject* hintObject = world.CreateObject("Placeholder", object);
    // The same inset as the text, so the placeholder starts where typed text will.
    engine::Stretch(hintObject->rect(), kInset, 0.0f, kInset, 0.0f);
    engine::Text* hint = Label(hintObject, placeholder, style::kLabelSize, style::kDisabled);
    hint->wrap = false;

    auto* field = object->AddComponent<engine::TextField>();
    field->textComponent = text;
    field->placeholder = hint;
    field->caret = caret;
    field->frame = frame;
    field->frameTint = style::kHairline;
    field->focusedFrameTint = style::kTeal;
    field->digitsOnly = digitsOnly;
    return field;
}

engine::Toggle* UiBuilder::MakeToggle(const std::string& name, engine::GameObject* parent, float x, float y,
                                      float width, float height, const std::shared_ptr<engine::Sprite>& off,
                                      const std::shared_ptr<engine::Sprite>& on, bool isOn) {
    engine::GameObject* object = Box(name, parent, x, y, width, height);
    object->AddComponent<engine::Image>()->sprite = off;
    engine::GameObject* check = world.CreateObject("Checkmark", object);
    engine::Stretch(check->rect());
    auto* mark = check->AddComponent<engine::Image>();
    mark->sprite = on;
    // The checkmark covers the whole toggle; letting touches through leaves them to the image
    // below it, on the object that holds the Toggle.
    mark->raycastTarget = false;
    auto* toggle = object->AddComponent<engine::Toggle>();
    toggle->graphic = mark;
    // Set after the graphic is assigned, so the starting state has a checkmark to act on, and
    // without notifying, so building a screen doesn't run a change listener.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

// Also null when there is no Game instance, so callers must cope with a missing sprite.
std::shared_ptr<engine::Sprite> UiBuilder::MainSprite(const std::string& name) {
    Game* game = Game::Instance();
    return game != nullptr && game->mMainSpriteAtlas ? game->mMainSpriteAtlas->GetSprite(name) : nullptr;
}

engine::GameObject* UiBuilder::GridContent(engine::GameObject* view, engine::Vector2 cell, float gap, int columns) {
    engine::GameObject* content = world.CreateObject("Content", view);
    content->rect().anchorMin = {0.0f, 1.0f};
    content->rect().anchorMax = {1.0f, 1.0f};
    // The pivot is on the top edge, so added height extends downwards and the first row stays put.
    // The width comes from the anchors, and the height starts at 0 for the grid to set.
    content->rect().pivot = {0.5f, 1.0f};
    content->rect().sizeDelta = {0.0f, 0.0f};
    auto* grid = content->AddComponent<engine::GridLayout>();
    grid->cellSize = cell;
    grid->spacing = {gap, gap};
    grid->padding = {gap, gap, gap, gap};
    grid->columnCount = columns;
    grid->centerColumns = true;
    grid->fitHeight = true;
    return content;
}
