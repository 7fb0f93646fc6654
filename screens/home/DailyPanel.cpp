#include "screens/home/DailyPanel.h"

#include <iterator>
#include <string>

#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "screens/PlayBoard.h"
#include "screens/Style.h"
#include "screens/home/DailyController.h"
#include "shell/DailyStart.h"
#include "shell/Game.h"
#include "shell/LanguageManager.h"
#include "shell/LocalDate.h"

namespace {

namespace pb = play_board;
using engine::GameObject;

constexpr float kWidth = 900.0f;
constexpr float kHeight = 1000.0f;
constexpr float kTop = kHeight * 0.5f;
constexpr float kThumb = 320.0f;

std::string Localised(const std::string& key) { return LanguageManager::GetStringByKey(key); }

// The day's picture of a size over its play button.
void SizeChoice(UiBuilder& b, GameObject* panel, const engine::Ref<DailyController>& self, int size, float x) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    Game* game = Game::Instance();
    const std::optional<shell::StartPuzzleCode> start = shell::DailyStartCode(shell::LocalDateToday(), size);
    if (game != nullptr && game->mSmallSpriteAtlas && start) {
        GameObject* thumb = b.Centred("Picture" + name, panel, x, 90.0f, kThumb, kThumb);
        engine::Image* image = b.Fill(thumb, engine::Color::White(), b.small);
        image->sprite = game->mSmallSpriteAtlas->GetSprite(std::to_string(start->code.picture));
        image->raycastTarget = false;
    }
    engine::Button* play = pb::WideButton(b, "Daily" + name + "Button", panel, x, -kTop + 310.0f, kThumb + 40.0f,
                                          "button_primary", "play", name, style::kDarkText);
    play->onClick.AddListener(pb::Bind(self, &DailyController::OnDailySizeButtonClicked, size));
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

    constexpr float kApart = kThumb * 0.5f + 36.0f;
    float x = -kApart;
    for (const int size : core::kDailySizes) {
        SizeChoice(b, panel, self, size, x);
        x += 2.0f * kApart;
    }
    pb::Wire(pb::WideButton(b, "CloseButton", panel, 0.0f, -kTop + style::kMargin + 70.0f, 420.0f, "button", "close", Localised("close"),
                            style::kTitle),
             self, &DailyController::Close);

    // The entry shows the day of the month, as a calendar page does.
    if (entry != nullptr) {
        pb::Line(b, "Day", entry, 0.0f, 0.0f, 100.0f, 100.0f, style::kNumberSize, style::kTitle, engine::FontWeight::Medium)
            ->text = std::to_string(shell::LocalDateToday().day);
    }
    return c;
}
