#include "screens/PlayBoard.h"

#include "engine/ui/LineLayout.h"
#include "engine/ui/RectMask.h"
#include "play/GameLogicBase.h"
#include "screens/Style.h"

namespace play_board {
namespace {

engine::GameObject* EdgeStrip(UiBuilder& ui, engine::GameObject* canvas, const std::string& name, float x,
                              float y, engine::LineLayout::Axis axis) {
    const bool across = axis == engine::LineLayout::Axis::Horizontal;
    engine::GameObject* strip = ui.Centred(name, canvas, x, y, across ? kArea : kEdge, across ? kEdge : kArea);
    strip->AddComponent<engine::LineLayout>()->axis = axis;
    return strip;
}

}  // namespace

engine::GameObject* Build(UiBuilder& ui, engine::GameObject* canvas, GameLogicBase& c, float centreY) {
    engine::GameObject* frame = ui.Centred("BoardFrame", canvas, 0.0f, centreY, kArea + 24.0f, kArea + 24.0f);
    ui.Fill(frame, style::kRaised, ui.button)->raycastTarget = false;
    engine::GameObject* area = ui.Centred("GameArea", canvas, 0.0f, centreY, kArea, kArea);
    ui.Fill(area, style::kSurface);
    area->AddComponent<engine::RectMask>();  // a dragged line shows only inside the board
    c.mGameAreaImage = area;

    constexpr float away = kReach - kEdge * 0.5f;
    using Axis = engine::LineLayout::Axis;
    c.mABC_1 = EdgeStrip(ui, canvas, "ABC_1", 0.0f, centreY + away, Axis::Horizontal);
    c.mABC_2 = EdgeStrip(ui, canvas, "ABC_2", 0.0f, centreY - away, Axis::Horizontal);
    c.m123_1 = EdgeStrip(ui, canvas, "123_1", -away, centreY, Axis::Vertical);
    c.m123_2 = EdgeStrip(ui, canvas, "123_2", away, centreY, Axis::Vertical);
    engine::GameObject* prefab = ui.Centred("TextPrefab", canvas, 0.0f, 0.0f, kEdge, kEdge);
    ui.Label(prefab, "", style::kLabelSize, style::kLabel, engine::TextAnchor::MiddleCenter, engine::FontWeight::Medium)
        ->maxSize = style::kLabelSize;
    prefab->SetActive(false);
    c.mTextPrefab = prefab;
    return area;
}

engine::GameObject* Counter(UiBuilder& ui, const std::string& name, engine::GameObject* canvas, float x, float y,
                            const std::string& icon) {
    engine::GameObject* card = ui.Centred(name, canvas, x, y, kCounterWidth, kCounterHeight);
    ui.Fill(card, style::kSurface, ui.button);
    engine::GameObject* mark = ui.Centred("Icon", card, -kCounterWidth * 0.5f + 52.0f, 0.0f, 56.0f, 56.0f);
    engine::Image* image = ui.Fill(mark, engine::Color::White());
    image->sprite = UiBuilder::MainSprite(icon);
    image->preserveAspect = true;
    image->raycastTarget = false;
    engine::GameObject* text = ui.Centred("Text", card, 40.0f, 0.0f, kCounterWidth - 128.0f, kCounterHeight);
    engine::Text* label =
        ui.Label(text, "", style::kNumberSize, style::kTitle, engine::TextAnchor::MiddleLeft, engine::FontWeight::Medium);
    label->wrap = false;
    label->bestFit = true;  // long translations shrink instead of breaking the line
    label->minSize = style::kSmallPrintSize;
    label->maxSize = style::kLabelSize + 4;
    return text;
}

}  // namespace play_board
