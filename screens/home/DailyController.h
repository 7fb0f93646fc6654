#pragma once

#include <vector>

#include "core/DailyPuzzle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

// The daily entry of the home screen: a day's boards at each size the day offers, played
// in practice from their codes, with the results kept for them and the streak; today's
// day unless another is picked in the calendar of the last days.
class DailyController : public engine::Component {
public:
    // How many days the calendar reaches back, today being the last.
    static constexpr int kCalendarDays = 60;

    engine::Ref<engine::GameObject> mPanel;     // the dimmed layer holding the panel
    engine::Ref<engine::GameObject> mSubtitle;  // the day's number
    engine::Ref<engine::GameObject> mStreak;
    engine::Ref<engine::GameObject> mCalendar;  // the dimmed layer holding the calendar
    engine::Ref<engine::GameObject> mCalendarDays;  // the cells "0" (the oldest) to today's
    // What the panel shows of one size: the day's picture, the stars and the result line.
    struct SizeView {
        int size = 0;
        engine::Ref<engine::Image> picture;
        engine::Ref<engine::GameObject> stars;
        engine::Ref<engine::GameObject> result;
    };
    std::vector<SizeView> mSizes;

    // Opens on today.
    void Open();
    void Close();
    void OnDailySizeButtonClicked(int size);
    void OpenCalendar();
    void CloseCalendar();
    // A cell of the calendar, 0 the oldest: its day becomes the panel's.
    void OnCalendarDayClicked(int cell);
    const core::CalendarDate& ShownDate() const { return mDate; }

    // The operations above by name, for scripts and tests.
    static void BindOperations(engine::World& world);

protected:
    void Start() override;
    bool NeedsNextFrame() const override { return false; }

private:
    core::CalendarDate mDate;
    // The panel for `date`: its number, pictures and results, and the streak.
    void ShowDate(const core::CalendarDate& date);
    void FillCalendar();
};
