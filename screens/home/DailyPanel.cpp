/*
 * Builds the daily panel, its calendar and their buttons, and hands the parts that change later to
 * DailyController. BuildDailyPanel adds the controller to the canvas first, because every button
 * built after it binds a Ref to that controller. SizeChoice then appends one view to mSizes for
 * each size, in the order of core::kDailySizes, and BuildCalendar stores the calendar's layer and
 * its grid of cells. Positions are measured from the centre of the parent with y upwards, so the
 * top edge of a panel is half its height. Pictures, results, streak and cell days are left
 * unfilled here.
 */
#include "screens/home/DailyPanel.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "screens/PlayBoard.h"
#include "screens/Style.h"
#include "screens/home/DailyController.h"
#include "screens/widgets/DisabledLook.h"
#include "screens/widgets/StarRow.h"
#include "shell/LanguageManager.h"
#include "shell/LocalDate.h"

namespace {

namespace pb = play_board;
using engine::GameObject;

constexpr float kWidth = 900.0f;
constexpr float kHeight = 1200.0f;
constexpr float kTop = kHeight * 0.5f;
constexpr float kThumb = 320.0f;
// Centred at 150, the picture spans -10 to 310: below the streak line, whose box ends at 332, and
// above the stars at -50.
constexpr float kThumbY = 150.0f;
// The buttons along the bottom edge, a margin above it.
constexpr float kBottomY = -kTop + style::kMargin + 70.0f;
// Three margins, at the left, between and at the right, are taken off before the rest is split
// into two equal buttons.
constexpr float kHalf = (kWidth - 3.0f * style::kMargin) * 0.5f;

// The calendar: a grid of the last days, oldest first, over the daily panel.
constexpr int kColumns = 6;
constexpr float kCellWidth = 132.0f;
constexpr float kCellHeight = 120.0f;
constexpr float kGap = 12.0f;
// Rounded up, so that a last row which is not full still gets its height: (60 + 5) / 6 gives 10
// rows.
constexpr int kRows = (DailyController::kCalendarDays + kColumns - 1) / kColumns;
constexpr float kGridHeight = kRows * kCellHeight + (kRows - 1) * kGap;
// From top to bottom: 170 for the title, the grid of 1308, a margin, a button of 140 and another
// margin. BuildCalendar uses the same 170 and half of the 140, so they must change together.
constexpr float kCalendarHeight = 170.0f + kGridHeight + 2.0f * style::kMargin + 140.0f;
constexpr float kCalendarTop = kCalendarHeight * 0.5f;

std::string Localised(const std::string& key) { return LanguageManager::GetStringByKey(key); }

// A day's picture of a size over its stars, its result and its play button.
void SizeChoice(UiBuilder& b, GameObject* panel, DailyController& c, int size, float x) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    DailyController::SizeView view;
    view.size = size;
    GameObject* thumb = b.Centred("Picture" + name, panel, x, kThumbY, kThumb, kThumb);
    view.picture = b.Fill(thumb, engine::Color::White(), b.small);
    // The picture is for show and does not take the pointer; playing goes through the button
    // below.
    view.picture->raycastTarget = false;
    GameObject* stars = BuildStarRow(b, panel, x, -50.0f, 52.0f, 64.0f);
    stars->SetName("Stars" + name);
    view.stars = stars;
    engine::Text* result = pb::Line(b, "Result" + name, panel, x, -105.0f, kThumb + 40.0f, 48.0f,
                                    style::kSmallPrintSize, style::kLabel);
    UiBuilder::FitOneLine(result, style::kSmallPrintSize - 8);
    view.result = result->gameObject();
    engine::Button* play = pb::WideButton(b, "Daily" + name + "Button", panel, x, -210.0f, kThumb + 40.0f,
                                          "button_primary", "play", name, style::kDarkText);
    play->onClick.AddListener(pb::Bind(engine::Ref<DailyController>(&c), &DailyController::OnDailySizeButtonClicked, size));
    c.mSizes.push_back(std::move(view));
}

// One day of the calendar: its day of the month over a row of stars for each size.
void CalendarCell(UiBuilder& b, GameObject* days, DailyController& c, int cell) {
    // Centre of the first column. The grid is 6 * 132 + 5 * 12 = 852 wide, so the columns run from
    // -360 to 360 in steps of 144. Rows go down from 594 in steps of 132, which puts cell 59,
    // today, at column 5 and row 9: (360, -594).
    const float left = -(kColumns * kCellWidth + (kColumns - 1) * kGap) * 0.5f + kCellWidth * 0.5f;
    const float x = left + static_cast<float>(cell % kColumns) * (kCellWidth + kGap);
    const float y = kGridHeight * 0.5f - kCellHeight * 0.5f - static_cast<float>(cell / kColumns) * (kCellHeight + kGap);
    // The cell's number is both its name under the grid and the argument of its click, 0 being the
    // oldest day.
    GameObject* item = b.Centred(std::to_string(cell), days, x, y, kCellWidth, kCellHeight);
    engine::Image* face = b.Fill(item, style::kRaised, b.small);
    auto* button = item->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->onClick.AddListener(pb::Bind(engine::Ref<DailyController>(&c), &DailyController::OnCalendarDayClicked, cell));
    item->AddComponent<DisabledLook>();
    // The frame that marks the shown day starts hidden. It is sliced, so its border keeps its
    // thickness when stretched to the cell, and it leaves clicks to the button beneath.
    GameObject* shown = b.Centred("Shown", item, 0.0f, 0.0f, kCellWidth, kCellHeight);
    engine::Image* frame = b.Fill(shown, engine::Color::White(), UiBuilder::MainSprite("select_frame"));
    frame->type = engine::Image::Type::Sliced;
    frame->raycastTarget = false;
    shown->SetActive(false);
    UiBuilder::FitOneLine(pb::Line(b, "Day", item, 0.0f, 28.0f, kCellWidth - 16.0f, 52.0f, style::kLabelSize,
                                   style::kTitle, engine::FontWeight::Medium),
                          style::kSmallPrintSize - 8);
    // The rows of stars are centred at -14 and then 30 lower each. A second row ends at -59, just
    // inside the cell's lower edge at -60, so there is room for two sizes.
    float rowY = -14.0f;
    for (const int size : core::kDailySizes) {
        pb::Line(b, "Size" + std::to_string(size), item, -44.0f, rowY, 30.0f, 30.0f, style::kSmallPrintSize - 4,
                 style::kLabel)
            ->text = std::to_string(size);
        BuildStarRow(b, item, 14.0f, rowY, 24.0f, 26.0f)->SetName("Stars" + std::to_string(size));
        rowY -= 30.0f;
    }
}

void BuildCalendar(UiBuilder& b, GameObject* canvas, DailyController& c) {
    const engine::Ref<DailyController> self(&c);
    GameObject* panel = pb::DimmedPanel(b, canvas, "DailyCalendar", kWidth, kCalendarHeight,
                                        pb::Bind(self, &DailyController::CloseCalendar));
    // The layer around the panel is kept, not the panel itself, so that switching it takes the
    // dimming along.
    c.mCalendar = panel->parent();
    pb::Line(b, "Title", panel, 0.0f, kCalendarTop - 90.0f, kWidth - 96.0f, 88.0f, style::kCardTitleSize, style::kTitle,
             engine::FontWeight::Medium)
        ->text = Localised("daily_calendar_title");
    GameObject* days = b.Centred("Days", panel, 0.0f, kCalendarTop - 170.0f - kGridHeight * 0.5f, kWidth, kGridHeight);
    for (int cell = 0; cell < DailyController::kCalendarDays; ++cell) CalendarCell(b, days, c, cell);
    c.mCalendarDays = days;
    pb::Wire(pb::WideButton(b, "CloseButton", panel, 0.0f, -kCalendarTop + style::kMargin + 70.0f, 420.0f, "button",
                            "close", Localised("close"), style::kTitle),
             self, &DailyController::CloseCalendar);
}

}  // namespace

DailyController* BuildDailyPanel(UiBuilder& b, GameObject* canvas, GameObject* entry) {
    auto* c = canvas->AddComponent<DailyController>();
    const engine::Ref<DailyController> self(c);
    GameObject* panel = pb::DimmedPanel(b, canvas, "DailyPanel", kWidth, kHeight, pb::Bind(self, &DailyController::Close));
    c->mPanel = panel->parent();

    pb::Line(b, "Title", panel, 0.0f, kTop - 100.0f, kWidth - 96.0f, 88.0f, style::kScreenTitleSize, style::kTitle,
             engine::FontWeight::Medium)
        ->text = Localised("daily");
    c->mSubtitle = pb::Line(b, "Subtitle", panel, 0.0f, kTop - 180.0f, kWidth - 96.0f, 56.0f, style::kSmallPrintSize,
                            style::kLabel)
                       ->gameObject();
    engine::Text* streak = pb::Line(b, "Streak", panel, 0.0f, kTop - 240.0f, kWidth - 96.0f, 56.0f, style::kLabelSize,
                                    style::kAmber, engine::FontWeight::Medium);
    UiBuilder::FitOneLine(streak, style::kSmallPrintSize);
    c->mStreak = streak->gameObject();

    // Centres at -196 and 196 leave 72 between two pictures 320 wide. Starting at -kApart centres
    // the row for two sizes; a third would land at 588, outside the panel's half width of 450.
    constexpr float kApart = kThumb * 0.5f + 36.0f;
    float x = -kApart;
    for (const int size : core::kDailySizes) {
        SizeChoice(b, panel, *c, size, x);
        x += 2.0f * kApart;
    }
    // Half a button plus half a margin from the middle. With a margin of 40 a button is 390 wide
    // and centred at 215, so it spans 20 to 410 and leaves 40 to the edge.
    constexpr float kHalfX = (kHalf + style::kMargin) * 0.5f;
    engine::Button* calendar = pb::WideButton(b, "CalendarButton", panel, -kHalfX, kBottomY, kHalf, "button", "calendar",
                                              Localised("daily_calendar"), style::kTitle);
    engine::Button* close =
        pb::WideButton(b, "CloseButton", panel, kHalfX, kBottomY, kHalf, "button", "close", Localised("close"), style::kTitle);
    pb::Wire(calendar, self, &DailyController::OpenCalendar);
    pb::Wire(close, self, &DailyController::Close);
    pb::OneCaptionSize({calendar, close});
    BuildCalendar(b, canvas, *c);

    // The entry shows the day of the month, as a calendar page does.
    if (entry != nullptr) {
        // Written once, while the screen is built, from the device's local date; picking another
        // day in the calendar does not touch it.
        pb::Line(b, "Day", entry, 0.0f, 0.0f, 100.0f, 100.0f, style::kNumberSize, style::kTitle, engine::FontWeight::Medium)
            ->text = std::to_string(shell::LocalDateToday().day);
    }
    return c;
}
