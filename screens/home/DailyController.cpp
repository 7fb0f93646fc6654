#include "screens/home/DailyController.h"

#include <string>

#include "engine/io/Log.h"
#include "engine/scene/BindOperation.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "shell/DailyStart.h"
#include "shell/FormatText.h"
#include "shell/GameConstValue.h"
#include "shell/LanguageManager.h"
#include "shell/LocalDate.h"

void DailyController::BindOperations(engine::World& world) {
    using D = DailyController;
    const std::string name = "DailyController";
    engine::BindOperation<D>(world, name, "Open", &D::Open);
    engine::BindOperation<D>(world, name, "Close", &D::Close);
    engine::BindOperation<D>(world, name, "OnDailySizeButtonClicked", &D::OnDailySizeButtonClicked);
}

void DailyController::Start() {
    if (engine::GameObject* panel = mPanel.get()) panel->SetActive(false);
}

void DailyController::Open() {
    // Read when opened: the day may have turned since home was built.
    const int number = core::DailyNumber(shell::LocalDateToday());
    if (engine::GameObject* subtitle = mSubtitle.get()) {
        if (auto* text = subtitle->GetComponent<engine::Text>())
            text->text = FormatText(LanguageManager::GetStringByKey("daily_subtitle"), {std::to_string(number)});
    }
    if (engine::GameObject* panel = mPanel.get()) panel->SetActive(true);
}

void DailyController::Close() {
    if (engine::GameObject* panel = mPanel.get()) panel->SetActive(false);
}

void DailyController::OnDailySizeButtonClicked(int size) {
    const core::CalendarDate today = shell::LocalDateToday();
    std::optional<shell::StartPuzzleCode> start = shell::DailyStartCode(today, size);
    if (!start) {
        engine::Log::Error("no daily board of size " + std::to_string(size) + " for day " +
                           std::to_string(core::DailyNumber(today)));
        return;
    }
    engine::Log::Info("daily " + std::to_string(*start->dailyNumber) + " at " + std::to_string(size) + ": " + start->text);
    shell::gStartPuzzleCode = std::move(start);
    world().LoadScene(GameConstValue::SceneNamePractice);
}
