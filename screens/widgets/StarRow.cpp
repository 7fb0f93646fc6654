/*
 * Builds a row of stars and fills it by looking its children up by name, so a row can be refilled
 * without keeping pointers to its stars. StarRowFill animates this in a task that calls
 * FillStarRow with a growing count.
 */
#include "screens/widgets/StarRow.h"

#include <string>

#include "engine/ui/Image.h"
#include "screens/PlayBoard.h"
#include "screens/Style.h"
#include "screens/UiBuilder.h"
#include "shell/LevelStars.h"
#include "shell/Preferences.h"

engine::GameObject* BuildStarRow(UiBuilder& ui, engine::GameObject* parent, float x, float y, float side, float apart) {
    // Two gaps plus half a star at either end: side 40 and apart 50 make the row 140 wide, with
    // stars at -50, 0 and 50.
    engine::GameObject* row = ui.Centred("Stars", parent, x, y, 2.0f * apart + side, side);
    for (int i = 0; i < shell::kMostStars; ++i) {
        play_board::Icon(ui, std::to_string(i + 1), row, static_cast<float>(i - 1) * apart, 0.0f, side, "star");
    }
    FillStarRow(row, 0);
    return row;
}

void FillStarRow(engine::GameObject* row, int count) {
    for (int i = 0; row != nullptr && i < shell::kMostStars; ++i) {
        engine::GameObject* star = row->FindChild(std::to_string(i + 1));
        auto* image = star != nullptr ? star->GetComponent<engine::Image>() : nullptr;
        if (image == nullptr) continue;
        const bool earned = i < count;
        image->sprite = UiBuilder::MainSprite(earned ? "win_star" : "star");
        image->color = earned ? engine::Color::White() : style::kEmptyStar;
    }
}

void StarRowFill::Play(int count, std::function<bool()> ready) {
    // The earlier run has to stop first, or it would go on filling the row that is emptied here.
    StopTask(run_);
    FillStarRow(gameObject(), 0);
    run_ = StartTask(Run(count, std::move(ready)));
}

engine::Task StarRowFill::Run(int count, std::function<bool()> ready) {
    if (ready && !ready()) co_await engine::WaitUntil(std::move(ready));
    const double step = shell::AnimationSeconds(kStepSeconds);
    for (int filled = 1; filled <= count; ++filled) {
        // The first star comes without a wait. With a step of zero no star waits, so all fill in
        // the same frame.
        if (filled > 1 && step > 0.0) co_await engine::WaitSeconds(step);
        FillStarRow(gameObject(), filled);
    }
}
