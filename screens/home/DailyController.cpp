/*
 * Drives the daily puzzle panel and its calendar. ShowDate is the centre: it remembers a day in
 * mDate and fills the panel with that day's pictures, stars and results. Open calls it with today,
 * and a calendar click calls it with the chosen day. The size buttons then start the board for
 * whatever day mDate holds, by storing a start code globally and loading the practice scene.
 * Results are loaded afresh whenever the panel or the calendar is filled, so neither keeps a copy
 * that could go stale.
 */
#include "screens/home/DailyController.h"

#include <string>

#include "core/TimeString.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/io/Log.h"
#include "engine/scene/BindOperation.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/Style.h"
#include "screens/widgets/StarRow.h"
#include "shell/DailyResults.h"
#include "shell/DailyStart.h"
#include "shell/FormatText.h"
#include "shell/Game.h"
#include "shell/GameConstValue.h"
#include "shell/LanguageManager.h"
#include "shell/LocalDate.h"

namespace {

std::string Say(const std::string& key) { return LanguageManager::GetStringByKey(key); }

engine::Text* TextIn(engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
}

// Accepts an empty reference or an object without a label, so callers can fill the panel without
// checking which parts the scene has.
void SetText(const engine::Ref<engine::GameObject>& object, const std::string& text) {
    if (engine::Text* label = TextIn(object.get())) label->text = text;
}

// The calendar's first cell: the oldest day it reaches.
int FirstCalendarDay() { return core::DailyNumber(shell::LocalDateToday()) - (DailyController::kCalendarDays - 1); }

}  // namespace

// Two of these operations take a number: OnDailySizeButtonClicked the board size,
// OnCalendarDayClicked the cell's position in the calendar.
void DailyController::BindOperations(engine::World& world) {
    using D = DailyController;
    const std::string name = "DailyController";
    engine::BindOperation<D>(world, name, "Open", &D::Open);
    engine::BindOperation<D>(world, name, "Close", &D::Close);
    engine::BindOperation<D>(world, name, "OnDailySizeButtonClicked", &D::OnDailySizeButtonClicked);
    engine::BindOperation<D>(world, name, "OpenCalendar", &D::OpenCalendar);
    engine::BindOperation<D>(world, name, "CloseCalendar", &D::CloseCalendar);
    engine::BindOperation<D>(world, name, "OnCalendarDayClicked", &D::OnCalendarDayClicked);
}

void DailyController::Start() {
    for (const auto& layer : {mPanel, mCalendar}) {
        if (engine::GameObject* panel = layer.get()) panel->SetActive(false);
    }
}

void DailyController::Open() {
    // Read when opened: the day may have turned since home was built.
    ShowDate(shell::LocalDateToday());
    if (engine::GameObject* panel = mPanel.get()) panel->SetActive(true);
}

void DailyController::Close() {
    // The calendar has an active flag of its own; left set, it would be showing again the next
    // time the panel opens.
    CloseCalendar();
    if (engine::GameObject* panel = mPanel.get()) panel->SetActive(false);
}

void DailyController::ShowDate(const core::CalendarDate& date) {
    // Must be kept up to date here, since the size buttons and the calendar's frame both go by it.
    mDate = date;
    const int number = core::DailyNumber(date);
    SetText(mSubtitle, FormatText(Say("daily_subtitle"), {std::to_string(number)}));
    const shell::DailyResults results = shell::LoadDailyResults();
    // The streak is counted up to today whichever day is shown, so browsing old days does not
    // change it.
    const shell::DailyStreak streak = shell::StreakOf(results, core::DailyNumber(shell::LocalDateToday()));
    SetText(mStreak, FormatText(Say("daily_streak"), {std::to_string(streak.current), std::to_string(streak.record)}));

    Game* game = Game::Instance();
    for (const SizeView& view : mSizes) {
        const std::optional<shell::StartPuzzleCode> start = shell::DailyStartCode(date, view.size);
        if (engine::Image* picture = view.picture.get(); picture != nullptr && game != nullptr && game->mSmallSpriteAtlas) {
            // The sprite is looked up by the picture's number as text. A day without a start code
            // clears the image, so the picture of the day shown before does not linger.
            picture->sprite = start ? game->mSmallSpriteAtlas->GetSprite(std::to_string(start->code.picture)) : nullptr;
        }
        // Results are keyed by day number and board size together. If there is none, the stars go
        // to zero and the text is emptied, which wipes what the previous day left; kept is only
        // dereferenced when solved is true.
        const auto kept = results.find({number, view.size});
        const bool solved = kept != results.end();
        FillStarRow(view.stars.get(), solved ? kept->second.stars : 0);
        SetText(view.result, solved ? FormatText(Say("daily_result"), {std::to_string(kept->second.moves),
                                                                       core::ClockText(kept->second.tenths)})
                                    : std::string());
    }
}

void DailyController::OnDailySizeButtonClicked(int size) {
    // Uses the day on show, not today, so a past day picked in the calendar starts its own board,
    // and a panel left open past midnight still starts the day it displays.
    std::optional<shell::StartPuzzleCode> start = shell::DailyStartCode(mDate, size);
    if (!start) {
        engine::Log::Error("no daily board of size " + std::to_string(size) + " for day " +
                           std::to_string(core::DailyNumber(mDate)));
        return;
    }
    // Has to come before the move on the next line, which takes the code's text away from start.
    engine::Log::Info("daily " + std::to_string(*start->dailyNumber) + " at " + std::to_string(size) + ": " + start->text);
    // Stored before the scene is requested, so the code is already in place when the load takes
    // effect.
    shell::gStartPuzzleCode = std::move(start);
    world().LoadScene(GameConstValue::SceneNamePractice);
}

void DailyController::OpenCalendar() {
    // Filled on each opening, since today, the day on show and the results may all have changed
    // since the last one.
    FillCalendar();
    if (engine::GameObject* calendar = mCalendar.get()) calendar->SetActive(true);
}

void DailyController::CloseCalendar() {
    if (engine::GameObject* calendar = mCalendar.get()) calendar->SetActive(false);
}

void DailyController::OnCalendarDayClicked(int cell) {
    // The last cell is today. If there were 28 cells and today were daily number 10, the first
    // cell would be 10 - 27 = -17, and cell 18 would be number 1; the cells before it are refused
    // below.
    const int number = FirstCalendarDay() + cell;
    if (cell < 0 || cell >= kCalendarDays || number < 1) return;
    ShowDate(core::DateOfDailyNumber(number));
    CloseCalendar();
}

void DailyController::FillCalendar() {
    engine::GameObject* days = mCalendarDays.get();
    if (days == nullptr) return;
    const shell::DailyResults results = shell::LoadDailyResults();
    const int first = FirstCalendarDay();
    const int shown = core::DailyNumber(mDate);
    for (int cell = 0; cell < kCalendarDays; ++cell) {
        // Cells and their parts are found by name: the cell's index, then Day, Shown, and Size or
        // Stars followed by the board size. The scene has to use exactly these names, as a cell
        // that is not found is skipped without a message.
        engine::GameObject* item = days->FindChild(std::to_string(cell));
        if (item == nullptr) continue;
        const int number = first + cell;
        // Days before the first daily puzzle had none to play.
        if (auto* button = item->GetComponent<engine::Button>()) button->interactable = number >= 1;
        // Becomes true once at least one size is solved, and that alone colours the day's number.
        bool solved = false;
        for (const int size : core::kDailySizes) {
            const auto kept = results.find({number, size});
            const bool sizeSolved = kept != results.end();
            solved = solved || sizeSolved;
            // Only the sizes solved show, so that an open day reads at a glance.
            for (const std::string_view name : {"Size", "Stars"}) {
                if (engine::GameObject* part = item->FindChild(std::string(name) + std::to_string(size))) part->SetActive(sizeSolved);
            }
            // Also run for unsolved sizes, so a row filled earlier goes back to zero while it is
            // hidden.
            FillStarRow(item->FindChild("Stars" + std::to_string(size)), sizeSolved ? kept->second.stars : 0);
        }
        if (engine::Text* day = TextIn(item->FindChild("Day"))) {
            // The month is named where one begins, and on the first cell.
            const core::CalendarDate date = core::DateOfDailyNumber(number);
            // A calendar starting on 29 January reads 1/29, 30, 31, 2/1, 2.
            day->text = date.day == 1 || cell == 0 ? std::to_string(date.month) + "/" + std::to_string(date.day)
                                                   : std::to_string(date.day);
            day->color = solved ? style::kTeal : style::kTitle;
        }
        // The day the panel shows is framed.
        if (engine::GameObject* frame = item->FindChild("Shown")) frame->SetActive(number == shown);
    }
}
