/*
 * Builds the replay screen's objects and hands the controller references to those it updates
 * later. The top bar and the buttons hang on the canvas, while the board, the counters and the
 * scrubber share a region that grows with the screen. Input travels the other way: the buttons and
 * the scrubber call the controller's methods through references. The controller therefore has to
 * exist before the builders run.
 */
#include "screens/replay/ReplayScreen.h"

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/PlayBoard.h"
#include "screens/Style.h"
#include "screens/UiBuilder.h"
#include "screens/replay/ReplayController.h"
#include "screens/replay/ReplayScrubber.h"
#include "shell/LanguageManager.h"

namespace {

using namespace play_board;
using Ctrl = ReplayController;

// Canvas units; the board sits as in the play screens.
constexpr float kBoardY = 90.0f;
// Positions are those of centres, so half the counter's height is added to leave 24 units between
// the board's reach and the counter's lower edge.
constexpr float kInfoY = kBoardY + kReach + 24.0f + kCounterHeight * 0.5f;
// The scrubber's touch area is 104 high (the 56 of the knob and 48 more), so 52 of these 64 units
// are its upper half and 12 stay free below the board.
constexpr float kScrubY = kBoardY - kReach - 64.0f;
constexpr float kTrackWidth = kArea;
constexpr float kTrackHeight = 16.0f;
constexpr float kKnob = 56.0f;
constexpr float kControlsY = kToolsY + 110.0f;  // above the bottom edge
// The upper edge of the round buttons, where the growing region has to end.
constexpr float kControlsTop = kControlsY + kRound * 0.5f;
constexpr float kSpeedX = -300.0f;
constexpr float kExportX = 300.0f;
constexpr float kNoteY = 110.0f;

void BuildTopBar(UiBuilder& ui, engine::GameObject* canvas, Ctrl& c) {
    // Counted down from the canvas's upper edge, hence negative; half the bar's height centres the
    // button and the bar in it.
    const float y = -style::kTopBarHeight * 0.5f;
    const float edge = style::kMargin + kRound * 0.5f;
    Wire(IconRoundButton(ui, "BackButton", canvas, {0.0f, 1.0f}, {edge, y}, "button_round", "back"),
         engine::Ref<Ctrl>(&c), &Ctrl::OnBackButtonClicked);
    engine::GameObject* bar = Anchored(ui, "TopBar", canvas, {0.5f, 1.0f}, {0.0f, y}, {640.0f, style::kTopBarHeight});
    Line(ui, "Title", bar, 0.0f, 30.0f, 600.0f, 88.0f, style::kScreenTitleSize, style::kTitle,
         engine::FontWeight::Medium)
        ->text = LanguageManager::GetStringByKey("replay");
    engine::Text* what = Line(ui, "WhatText", bar, 0.0f, -50.0f, 600.0f, 52.0f, style::kLabelSize, style::kLabel);
    // The mode and size vary in length, so the line shrinks instead of wrapping. The text itself
    // is left to the controller, through mTitleText.
    UiBuilder::FitOneLine(what, style::kSmallPrintSize);
    c.mTitleText = what->gameObject();
}

void BuildScrubber(UiBuilder& ui, engine::GameObject* canvas, Ctrl& c) {
    // Taller than the track it draws, so a finger finds it.
    engine::GameObject* hit = ui.Centred("Scrubber", canvas, 0.0f, kScrubY, kTrackWidth + kKnob, kKnob + 48.0f);
    // Invisible, but it is what the pointer hits: the track, the fill and the knob all switch
    // their raycast off so that each press lands here. It reaches half a knob past both ends of
    // the track, which keeps the knob inside it at either extreme.
    ui.Fill(hit, engine::Color::Clear());
    const engine::Ref<Ctrl> self(&c);
    // The reference is tested on each call, so a scrub after the controller is gone does nothing.
    hit->AddComponent<ReplayScrubber>()->onScrub = [self](float fraction) {
        if (self) self->SeekTo(fraction);
    };
    engine::GameObject* track = ui.Centred("Track", hit, 0.0f, 0.0f, kTrackWidth, kTrackHeight);
    ui.Fill(track, style::kHairline, ui.small)->raycastTarget = false;
    engine::GameObject* fill = Anchored(ui, "Fill", track, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, kTrackHeight});
    // The fill starts with no width; with its pivot on the left edge, widening it extends it to
    // the right only.
    fill->rect().pivot = {0.0f, 0.5f};
    ui.Fill(fill, style::kTeal, ui.small)->raycastTarget = false;
    c.mScrubFill = fill;
    // The knob starts at the track's left end, the place of the first position.
    engine::GameObject* knob = ui.Centred("Knob", track, -kTrackWidth * 0.5f, 0.0f, kKnob, kKnob);
    engine::Image* face = ui.Fill(knob, engine::Color::White(), UiBuilder::MainSprite("button_round"));
    face->preserveAspect = true;
    face->raycastTarget = false;
    c.mScrubKnob = knob;
}

void BuildControls(UiBuilder& ui, engine::GameObject* canvas, Ctrl& c) {
    const engine::Ref<Ctrl> self(&c);
    // The speed button shows the speed itself where the others show an icon.
    engine::Button* speed =
        ToolButton(ui, "SpeedButton", canvas, kSpeedX, "button_round", "clock", "replay_speed", kControlsY);
    // ToolButton makes an icon in any case; this one is hidden so that the text can take its
    // place.
    if (engine::GameObject* icon = speed->gameObject()->FindChild("Icon")) icon->SetActive(false);
    c.mSpeedText = Line(ui, "Text", speed->gameObject(), 0.0f, 0.0f, kRound - 20.0f, 80.0f, style::kNumberSize,
                        style::kTitle, engine::FontWeight::Medium)
                       ->gameObject();
    Wire(speed, self, &Ctrl::OnSpeedButtonClicked);
    engine::Button* play = ToolButton(ui, "PlayButton", canvas, 0.0f, "button_round_primary", "pause", "replay_play_pause",
                                      kControlsY);
    c.mPlayIcon = play->gameObject()->FindChild("Icon");
    Wire(play, self, &Ctrl::OnPlayButtonClicked);
    engine::Button* exportButton =
        ToolButton(ui, "ExportButton", canvas, kExportX, "button_round", "export", "replay_export", kControlsY);
    c.mExportButton = exportButton->gameObject();
    Wire(exportButton, self, &Ctrl::OnExportButtonClicked);
    engine::Text* note = Line(ui, "ExportText", canvas, 0.0f, 0.0f, kArea, 100.0f, style::kSmallPrintSize, style::kLabel);
    note->wrap = true;
    // Equal anchors keep the note's fixed size and tie it to the middle of the lower edge, so
    // kNoteY counts upwards from there.
    note->gameObject()->rect().anchorMin = note->gameObject()->rect().anchorMax = {0.5f, 0.0f};
    note->gameObject()->rect().anchoredPosition = {0.0f, kNoteY};
    c.mExportText = note->gameObject();
}

}  // namespace

void BuildReplayScene(engine::World& world) {
    UiBuilder ui(world);
    engine::GameObject* canvas = ui.Canvas();
    auto* c = AddController<Ctrl>(world, canvas);

    BuildTopBar(ui, canvas, *c);
    // The board and what reads it grow into a larger screen's room, as the play screens' do.
    engine::GameObject* region = ui.Growing("BoardRegion", canvas, style::kTopBarHeight, kControlsTop);
    // Puts the counters' outer edges flush with the board area: were kArea 1000 and kCounterWidth
    // 300, the centres would be at 350 either side and the outer edges at 500.
    constexpr float side = (kArea - kCounterWidth) * 0.5f;
    c->mMovesLabel = Counter(ui, "MoveCounter", region, -side, kInfoY, "moves");
    c->mClockLabel = Counter(ui, "TimeCounter", region, side, kInfoY, "clock");
    Build(ui, region, *c, kBoardY);
    BuildScrubber(ui, region, *c);
    BuildControls(ui, canvas, *c);

    Ctrl::BindOperations(world);
}
