/*
 * Keeps one keyboard listener per world and builds the list of keys when asked. Install creates
 * the lasting root object and a hook that runs TakeKeys before each update; TakeKeys opens the
 * panel, or swallows the keys while it is up. Build makes the whole list anew at each opening and
 * Close destroys it, so the screen_ reference alone tells whether the panel is open.
 */
#include "screens/widgets/KeysPanel.h"

#include <array>
#include <string_view>

#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClosesOnBack.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "screens/PlayBoard.h"
#include "screens/Style.h"
#include "screens/UiBuilder.h"
#include "shell/CanvasController.h"
#include "shell/LanguageManager.h"

namespace {

// Above the scenes, below adverts and toasts.
constexpr int kSortingOrder = 15000;
constexpr float kWidth = 960.0f;
constexpr float kRowHeight = 100.0f;
constexpr float kCapWidth = 400.0f;

// What a key does, and the key: a text key, or the key's name where it reads the same
// in every language.
struct Row {
    const char* action;
    const char* keys;
    bool keysTranslated;
};
// The count has to match the list. A row too few would leave null pointers at the end, which Build
// would try to turn into strings.
constexpr std::array<Row, 11> kRows{{
    {"keys_cursor", "keys_cursor_keys", true},
    {"keys_shift", "keys_shift_keys", true},
    {"keys_undo", "Ctrl + Z", false},
    {"keys_redo", "keys_redo_keys", true},
    {"keys_hint", "H", false},
    {"keys_overlay", "O", false},
    {"keys_peek", "P", false},
    {"keys_full_screen", "F11", false},
    {"keys_screenshot", "C", false},
    {"keys_back", "Esc", false},
    {"keys_help", "keys_help_keys", true},
}};

// Decides both where the keys are listened to and where an open panel may stay.
bool OffersKeys(std::string_view scene) {
    return scene == "home" || scene == "beginner" || scene == "main" || scene == "practice";
}

std::string Say(const char* key) { return LanguageManager::GetStringByKey(key); }

}  // namespace

// Looks for an existing panel among the roots first, so screens can call this repeatedly without
// adding a second panel or a second hook.
KeysPanel& KeysPanel::Install(engine::World& world) {
    for (const auto& root : world.roots()) {
        if (root->name() != kName) continue;
        if (auto* panel = root->GetComponent<KeysPanel>()) return *panel;
    }
    engine::GameObject* root = world.CreateObject(kName);
    // Without this the root would go with its scene, and the search above would find nothing in
    // the next one.
    world.DontDestroyOnLoad(root);
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    root->AddComponent<engine::CanvasScaler>();
    root->AddComponent<CanvasController>();  // it outlives scenes, so it follows the screen itself
    auto* panel = root->AddComponent<KeysPanel>();
    // The hook is held by the world, not by the panel, so it keeps a weak reference and does
    // nothing once the panel is gone.
    world.AddBeforeUpdateHook([weak = engine::Ref<KeysPanel>(panel)] {
        if (KeysPanel* host = weak.get()) host->TakeKeys();
    });
    return *panel;
}

void KeysPanel::Open(engine::World& world) { Install(world).Open(); }

bool KeysPanel::isOpen() const { return static_cast<bool>(screen_); }

void KeysPanel::Open() {
    // A second call must not build another screen over the first, since screen_ can only remember
    // one to destroy.
    if (isOpen()) return;
    Build();
}

void KeysPanel::Close() {
    if (engine::GameObject* screen = screen_.get()) world().Destroy(screen);
    // Cleared here so that isOpen is false at once, whenever the destruction itself takes effect.
    screen_ = {};
}

void KeysPanel::TakeKeys() {
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (ui == nullptr) return;
    engine::InputState& input = ui->input();
    if (isOpen()) {
        // The panel outlives scenes, so one left open during a change of scene is closed here when
        // the new scene does not offer the keys.
        if (!OffersKeys(world().sceneName())) {
            Close();
            return;
        }
        // Only the panel reads the keyboard while it is up; the back key that closes it is
        // taken before this hook runs.
        input.pressedThisFrame.clear();
        input.pressModifiers.clear();
        input.repeatedThisFrame.clear();
        input.releasedThisFrame.clear();
        return;
    }
    // In other scenes the keys pass untouched, F11 included.
    if (!OffersKeys(world().sceneName())) return;
    const auto pressed = [&](engine::Key key) { return input.pressedThisFrame.count(key) != 0; };
    if (pressed(engine::Key::F11)) engine::Platform::Current().ToggleFullScreen();
    // While a text field has the focus, the key of ? types a character.
    const bool typing = ui->events().FocusedObject() != nullptr;
    // F1 types nothing, so it opens the panel even from a text field; only the slash key has to
    // give way there.
    if (pressed(engine::Key::F1) || (pressed(engine::Key::Slash) && !typing)) Open();
}

void KeysPanel::Build() {
    engine::Log::Info("Keys panel opened");
    UiBuilder ui(world());
    namespace pb = play_board;
    engine::GameObject* screen = world().CreateObject("KeysScreen", gameObject());
    engine::Stretch(screen->rect());
    ui.Fill(screen, pb::kDim);  // takes every touch meant for the screen behind
    // Gives the back key a way to close the panel, through a weak reference like the close
    // button's.
    screen->AddComponent<engine::ClosesOnBack>()->close = [weak = engine::Ref<KeysPanel>(this)] {
        if (KeysPanel* host = weak.get()) host->Close();
    };
    screen_ = screen;

    // 300 units for the heading, one row's height per key and 100 for the note: eleven rows make
    // 1500, so the upper edge is at 750. A new row makes the panel taller by itself.
    const float height = 300.0f + kRowHeight * static_cast<float>(kRows.size()) + 100.0f;
    engine::GameObject* panel = ui.Centred("Panel", screen, 0.0f, 0.0f, kWidth, height);
    ui.Fill(panel, style::kSurface, ui.panel);
    const float top = height * 0.5f;

    pb::Line(ui, "Title", panel, 0.0f, top - 110.0f, kWidth - 320.0f, 96.0f, style::kScreenTitleSize, style::kTitle,
             engine::FontWeight::Medium)
        ->text = Say("keys_title");
    engine::Button* close = pb::IconRoundButton(ui, "CloseButton", panel, {1.0f, 1.0f},
                                                {-style::kMargin - pb::kRound * 0.5f, -110.0f},
                                                "button_round", "close");
    close->onClick.AddListener([weak = engine::Ref<KeysPanel>(this)] {
        if (KeysPanel* host = weak.get()) host->Close();
    });
    ui.Fill(ui.Centred("Rule", panel, 0.0f, top - 210.0f, kWidth - 96.0f, 2.0f), style::kHairline);

    const float capX = -kWidth * 0.5f + style::kMargin + kCapWidth * 0.5f;
    // The actions start 32 units right of the key caps and end at the right margin, which leaves
    // them 528 units less twice the margin.
    const float actionLeft = -kWidth * 0.5f + style::kMargin + kCapWidth + 32.0f;
    const float actionWidth = kWidth * 0.5f - style::kMargin - actionLeft;
    // The first row's centre: 24 units below the rule, then half a row, so 750 - 210 - 24 - 50 =
    // 466. The eleventh row is then at -534 and its lower edge at -584, clear of the note, whose
    // box begins at -634.
    float y = top - 210.0f - 24.0f - kRowHeight * 0.5f;
    for (const Row& row : kRows) {
        const std::string name = row.action;
        engine::GameObject* cap = ui.Centred(name + "Keys", panel, capX, y, kCapWidth, kRowHeight - 24.0f);
        ui.Fill(cap, style::kRaised, ui.button)->raycastTarget = false;
        engine::Text* keys = pb::Line(ui, "Text", cap, 0.0f, 0.0f, kCapWidth - 32.0f, kRowHeight - 32.0f,
                                      style::kSmallPrintSize, style::kAmber, engine::FontWeight::Medium);
        keys->text = row.keysTranslated ? Say(row.keys) : std::string(row.keys);
        // Translated key names differ in length, so a long one shrinks, down to size 22, and stays
        // on one line inside its cap.
        keys->bestFit = true;
        keys->wrap = false;
        keys->minSize = 22;
        keys->maxSize = style::kSmallPrintSize;
        engine::Text* action = pb::Line(ui, name, panel, actionLeft + actionWidth * 0.5f, y, actionWidth, kRowHeight,
                                        style::kSmallPrintSize, style::kLabel, engine::FontWeight::Regular,
                                        engine::TextAnchor::MiddleLeft);
        action->text = Say(row.action);
        action->bestFit = true;
        action->minSize = 24;
        action->maxSize = style::kSmallPrintSize + 4;
        y -= kRowHeight;
    }
    // Placed from the lower edge, so it stays at the bottom whatever the number of rows.
    engine::Text* note = pb::Line(ui, "Note", panel, 0.0f, -top + 76.0f, kWidth - 96.0f, 80.0f, 28, style::kDisabled);
    note->text = Say("keys_hint_note");
    note->wrap = true;
}
