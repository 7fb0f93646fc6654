/*
 * Lays out the solve statistics in two stages. BuildStatisticsPanel runs first and makes the fixed
 * parts, among them an empty scroll view, and leaves references to the layer, the view and the
 * empty text in the controller it returns. FillStatistics can then be called on that view again
 * and again: it swaps the scrolled content for fresh cards, which Card puts together from Figure,
 * Chart and WatchButton. Nothing is remembered here between calls; the scroll view's own content
 * reference tells a later fill which list to remove.
 */
#include "screens/home/StatisticsPanel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/TimeString.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Shapes.h"
#include "screens/PlayBoard.h"
#include "screens/Style.h"
#include "screens/home/StatisticsController.h"
#include "shell/FormatText.h"
#include "shell/LanguageManager.h"

namespace {

namespace pb = play_board;
using engine::GameObject;

constexpr float kWidth = 984.0f;
constexpr float kHeight = 1560.0f;  // leaves the top bar whole, as the level list does
constexpr float kTop = kHeight * 0.5f;
constexpr float kViewTop = 190.0f;     // from the panel's top
constexpr float kViewBottom = 330.0f;  // from the panel's bottom: the note and the buttons
constexpr float kGap = 24.0f;
// Four gaps come off the width, two beside the scroll view and two beside the cards inside it: 984
// - 96 = 888.
constexpr float kCardWidth = kWidth - 4.0f * kGap;
constexpr float kCardHeight = 470.0f;
constexpr float kPad = 28.0f;
// Counted from the card's top. The chart ends at 300 + 140 = 440, which leaves 30 of the card's
// 470 under it.
constexpr float kChartTop = 300.0f;
constexpr float kChartHeight = 140.0f;
constexpr float kBarGap = 4.0f;
constexpr const char* kNone = "\xe2\x80\x93";  // an en dash where a figure does not exist yet

std::string Localised(const std::string& key) { return LanguageManager::GetStringByKey(key); }

// Gives FitOneLine the same limit whatever size is asked for, so large titles and small captions
// share one floor.
engine::Text* Words(UiBuilder& b, GameObject* object, const std::string& text, int size, engine::Color color,
                    engine::TextAnchor alignment, engine::FontWeight weight) {
    return UiBuilder::FitOneLine(b.Label(object, text, size, color, alignment, weight), style::kSmallPrintSize - 8);
}

// ClockText takes tenths, so the seconds are scaled and rounded to the nearest: 12.34 s becomes
// 123.4 and then 123.
std::string MeanText(const std::optional<double>& seconds) {
    return seconds ? core::ClockText(std::llround(*seconds * 10.0)) : kNone;
}

// One figure: its caption over its value.
void Figure(UiBuilder& b, GameObject* card, int column, const std::string& caption, const std::string& value) {
    // The width between the pads is split in four, (888 - 56) / 4 = 208, and each box is 12
    // narrower so that neighbours do not touch. Column 3 starts at 28 + 624 = 652 and ends at 848,
    // short of the pad at 860.
    constexpr float kColumn = (kCardWidth - 2.0f * kPad) / 4.0f;
    const float x = kPad + static_cast<float>(column) * kColumn;
    GameObject* figure = b.Box("Figure" + std::to_string(column), card, x, 96.0f, kColumn - 12.0f, 130.0f);
    Words(b, b.Box("Caption", figure, 0.0f, 0.0f, kColumn - 12.0f, 48.0f), caption, style::kSmallPrintSize,
          style::kLabel, engine::TextAnchor::MiddleLeft, engine::FontWeight::Regular);
    Words(b, b.Box("Value", figure, 0.0f, 52.0f, kColumn - 12.0f, 70.0f), value, style::kNumberSize, style::kTitle,
          engine::TextAnchor::MiddleLeft, engine::FontWeight::Medium);
}

// The last times as bars on a common scale, oldest on the left; fewer solves keep the
// same bar width, so one chart reads like another.
void Chart(UiBuilder& b, GameObject* card, const std::vector<std::int64_t>& tenths) {
    constexpr float kInner = kCardWidth - 2.0f * kPad;
    Words(b, b.Box("ChartCaption", card, kPad, kChartTop - 56.0f, kInner * 0.6f, 48.0f),
          FormatText(Localised("statistics_chart"), {std::to_string(tenths.size())}), style::kSmallPrintSize,
          style::kLabel, engine::TextAnchor::MiddleLeft, engine::FontWeight::Regular);
    // Needs at least one time, because the largest is read straight from the range. The floor of 1
    // keeps the division for the bar heights defined when the times are all 0.
    const std::int64_t slowest = std::max<std::int64_t>(1, *std::max_element(tenths.begin(), tenths.end()));
    Words(b, b.Box("Slowest", card, kPad + kInner * 0.6f, kChartTop - 56.0f, kInner * 0.4f, 48.0f),
          core::ClockText(slowest), style::kSmallPrintSize, style::kDisabled, engine::TextAnchor::MiddleRight,
          engine::FontWeight::Regular);

    GameObject* chart = b.Box("Chart", card, kPad, kChartTop, kInner, kChartHeight);
    b.Fill(chart, style::kBackgroundBottom, b.small)->raycastTarget = false;
    constexpr float kInset = 12.0f;
    // A full chart has one gap fewer than it has bars, so one gap is added before the width is
    // split. The last bar then ends at 12 + 812 - 4 = 820, as far from the right edge as the first
    // is from the left. A list longer than kChartSolves would run past that edge.
    constexpr float kSlot = (kInner - 2.0f * kInset + kBarGap) / static_cast<float>(shell::kChartSolves);
    constexpr float kTallest = kChartHeight - 2.0f * kInset;
    for (std::size_t i = 0; i < tenths.size(); ++i) {
        // The slowest time fills 140 - 24 = 116 and half that time gets 58. A quick solve beside a
        // slow one, say 30 tenths against 1200, would come to 2.9 and is held at 6 so that it can
        // still be seen.
        const float height = std::max(
            6.0f, kTallest * static_cast<float>(tenths[i]) / static_cast<float>(slowest));
        // A box is placed by its top edge, so the height is subtracted to stand the bars on one
        // line, 12 above the chart's bottom.
        GameObject* bar = b.Box("Bar" + std::to_string(i), chart, kInset + static_cast<float>(i) * kSlot,
                                kChartHeight - kInset - height, kSlot - kBarGap, height);
        b.Fill(bar, style::kTeal)->raycastTarget = false;
    }
}

void WatchButton(UiBuilder& b, GameObject* card, const std::string& replay,
                 const std::function<void(const std::string&)>& watch) {
    constexpr float kButtonWidth = 280.0f;
    // The button is placed by its centre, counted from the card's centre, while boxes count from
    // the top left. 444 - 28 - 140 = 276 leaves the pad free on the right, and 235 - 54 lines the
    // button up with the middle of the size text, which runs from 20 to 88.
    engine::Button* button = pb::WideButton(b, "WatchButton", card, kCardWidth * 0.5f - kPad - kButtonWidth * 0.5f,
                                            kCardHeight * 0.5f - 54.0f, kButtonWidth, "button", "play",
                                            Localised("replay"), style::kTitle);
    button->gameObject()->rect().sizeDelta.y = 88.0f;
    // Both are captured by value, because the references belong to the caller and need not last
    // until the press.
    button->onClick.AddListener([watch, replay] { watch(replay); });
}

void Card(UiBuilder& b, GameObject* content, const shell::SizeStats& stats, const std::string* replay,
          const std::function<void(const std::string&)>& watch) {
    const std::string n = std::to_string(stats.size);
    GameObject* card = b.Box("Card" + n + "x" + n, content, 0.0f, 0.0f, kCardWidth, kCardHeight);
    // The card's fill opts out of raycasts, while the scroll view's background behind it keeps
    // them.
    b.Fill(card, style::kRaised, b.button)->raycastTarget = false;
    Words(b, b.Box("Size", card, kPad, 20.0f, 300.0f, 68.0f), n + "x" + n, style::kCardTitleSize, style::kTitle,
          engine::TextAnchor::MiddleLeft, engine::FontWeight::Medium);
    // Left of the watch button when there is one.
    const float solvesRight = replay != nullptr ? kCardWidth - kPad - 280.0f - style::kMargin * 0.5f : kCardWidth - kPad;
    // The box is 400 wide and ends at solvesRight. The 280 taken off above is WatchButton's
    // kButtonWidth, so the two must change together.
    Words(b, b.Box("Solves", card, solvesRight - 400.0f, 20.0f, 400.0f, 68.0f),
          FormatText(Localised("statistics_solves"), {std::to_string(stats.solves)}), style::kLabelSize,
          style::kLabel, engine::TextAnchor::MiddleRight, engine::FontWeight::Regular);
    Figure(b, card, 0, Localised("statistics_best_time"),
           stats.bestTenths ? core::ClockText(*stats.bestTenths) : kNone);
    Figure(b, card, 1, Localised("statistics_best_moves"), stats.bestMoves ? std::to_string(*stats.bestMoves) : kNone);
    Figure(b, card, 2, Localised("statistics_mean_5"), MeanText(stats.meanOf5));
    Figure(b, card, 3, Localised("statistics_mean_12"), MeanText(stats.meanOf12));
    Chart(b, card, stats.lastTenths);
    if (replay != nullptr) WatchButton(b, card, *replay, watch);
}

}  // namespace

void FillStatistics(UiBuilder& b, GameObject* view, const std::vector<shell::SizeStats>& stats,
                    const std::map<int, std::string>& replays, const std::function<void(const std::string&)>& watch) {
    auto* scroll = view->GetComponent<engine::ScrollView>();
    if (scroll == nullptr) return;
    // The old list goes before the new one is made. A first fill finds no content and has nothing
    // to destroy.
    if (GameObject* old = scroll->content.get()) b.world.Destroy(old);
    GameObject* content = b.GridContent(view, {kCardWidth, kCardHeight}, kGap, 1);
    // The next fill finds the list to destroy through this reference.
    scroll->content = content;
    for (const shell::SizeStats& size : stats) {
        // Card gets a pointer into the map for the length of the call, or null for a size without
        // a replay, which drops the button and gives its place to the solves text.
        const auto replay = replays.find(size.size);
        Card(b, content, size, replay != replays.end() ? &replay->second : nullptr, watch);
    }
}

StatisticsController* BuildStatisticsPanel(UiBuilder& b, GameObject* canvas) {
    auto* c = canvas->AddComponent<StatisticsController>();
    const engine::Ref<StatisticsController> self(c);
    GameObject* panel =
        pb::DimmedPanel(b, canvas, "StatisticsPanel", kWidth, kHeight, pb::Bind(self, &StatisticsController::Close));
    // DimmedPanel returns the inner panel, so the dimmed layer that mPanel stands for is its
    // parent.
    c->mPanel = panel->parent();

    engine::Text* title = pb::Line(b, "Title", panel, 0.0f, kTop - 100.0f, kWidth - 96.0f, 88.0f,
                                   style::kScreenTitleSize, style::kTitle, engine::FontWeight::Medium);
    title->text = Localised("statistics");

    GameObject* view = b.world.CreateObject("ScrollView_0", panel);
    // Leaves 1560 - 190 - 330 = 1040 of height for the list, room for two cards of 470 with their
    // gaps.
    engine::Stretch(view->rect(), kGap, kViewBottom, kGap, kViewTop);
    b.Fill(view, style::kBackgroundTop, b.button);
    view->AddComponent<engine::RectMask>();
    view->AddComponent<engine::ScrollView>();
    c->mView = view;

    engine::Text* empty = b.Label(b.Centred("EmptyText", panel, 0.0f, 80.0f, kWidth - 160.0f, 300.0f),
                                  Localised("statistics_none"), style::kLabelSize, style::kLabel,
                                  engine::TextAnchor::MiddleCenter);
    empty->wrap = true;
    c->mEmpty = empty->gameObject();

    // The note's centre is 250 above the panel's bottom, so it covers 200 to 300 and stays 30
    // clear of the scroll view, which ends at 330. Moving either means checking the other.
    engine::Text* note = b.Label(b.Centred("Note", panel, 0.0f, -kTop + 250.0f, kWidth - 96.0f, 100.0f),
                                 Localised("statistics_note"), style::kSmallPrintSize, style::kLabel,
                                 engine::TextAnchor::MiddleCenter);
    note->wrap = true;

    const float buttonsY = -kTop + style::kMargin + 70.0f;
    // Three margins come off the width, one at each side and one between the buttons. With centres
    // at plus and minus half of a button and a margin, the outer edges land one margin inside the
    // panel.
    constexpr float kButtonWidth = (kWidth - 3.0f * style::kMargin) * 0.5f;
    constexpr float kButtonX = (kButtonWidth + style::kMargin) * 0.5f;
    engine::Button* exportButton = pb::WideButton(b, "ExportButton", panel, -kButtonX, buttonsY, kButtonWidth,
                                                  "button_primary", "export", Localised("export"), style::kDarkText);
    engine::Button* closeButton = pb::WideButton(b, "CloseButton", panel, kButtonX, buttonsY, kButtonWidth, "button",
                                                 "close", Localised("close"), style::kTitle);
    pb::Wire(exportButton, self, &StatisticsController::OnExportButtonClicked);
    pb::Wire(closeButton, self, &StatisticsController::Close);
    pb::OneCaptionSize({exportButton, closeButton});
    return c;
}
