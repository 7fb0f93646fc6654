#include "screens/widgets/StarRow.h"

#include <string>

#include "engine/ui/Image.h"
#include "screens/Style.h"
#include "screens/UiBuilder.h"
#include "shell/LevelStars.h"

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
