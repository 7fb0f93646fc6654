/*
 * Builds the preferences panel and the clear-data confirmation, and connects their buttons to the
 * controller. The controller is added to the canvas first, so that the row builders can write
 * their widgets straight into its fields. Captions are looked up once, during building. Volume
 * texts, bar widths and the selected colours are left to the controller's Refresh, and hiding the
 * two layers to its Start.
 */
#include "screens/home/PreferencesPanel.h"

#include <string>

#include "engine/ui/RectLayout.h"
#include "engine/ui/Shapes.h"
#include "screens/PlayBoard.h"
#include "screens/Style.h"
#include "screens/home/PreferencesController.h"
#include "services/AudioController.h"
#include "shell/LanguageManager.h"

namespace {

namespace pb = play_board;
using engine::GameObject;

constexpr float kWidth = 936.0f;
constexpr float kHeight = 1320.0f;
// Heights are reckoned from the panel's middle, so kTop - 100 means 100 units below the upper
// edge: 660 - 100 = 560.
constexpr float kTop = kHeight * 0.5f;
// The width between the side margins, shared by the rows. A margin of 48, for example, would give
// 936 - 96 = 840, the figure used in the examples below.
constexpr float kInner = kWidth - 2.0f * style::kMargin;
constexpr float kRowHeight = 112.0f;
constexpr float kChoiceGap = 16.0f;
constexpr float kStep = 112.0f;  // the − and + of a volume

std::string Localised(const std::string& key) {
    return LanguageManager::GetStringByKey(key);
}

engine::Text* Heading(UiBuilder& b, GameObject* panel, const std::string& name, float y,
                      const std::string& key) {
    // As wide as the rows and aligned left, so a heading starts level with the first button under
    // it.
    engine::Text* label = pb::Line(b, name, panel, 0.0f, y, kInner, 60.0f, style::kLabelSize, style::kLabel,
                                   engine::FontWeight::Regular, engine::TextAnchor::MiddleLeft);
    label->text = Localised(key);
    return label;
}

// A row of equal buttons, one of which is the selected one.
template <std::size_t N, typename OnClick>
void ChoiceRow(UiBuilder& b, GameObject* panel, const std::string& name, float y,
               const std::array<std::string, N>& keys, std::array<PreferencesController::Choice, N>& choices,
               OnClick onClick) {
    // N buttons and the N - 1 gaps between them fill the row exactly. With an inner width of 840
    // and four buttons, each is (840 - 48) / 4 = 198 wide and they start at 0, 214, 428 and 642.
    const float width = (kInner - kChoiceGap * static_cast<float>(N - 1)) / static_cast<float>(N);
    GameObject* row = b.Centred(name, panel, 0.0f, y, kInner, kRowHeight);
    // The index names the object, picks the caption, fills the slot in choices and is the number
    // sent to onClick, so the keys must be in the order of the controller's own table.
    for (std::size_t i = 0; i < N; ++i) {
        GameObject* object = b.Box(std::to_string(i), row, static_cast<float>(i) * (width + kChoiceGap), 0.0f,
                                   width, kRowHeight);
        // Built in the colours of an unselected choice; Select in the controller recolours face
        // and label on each Refresh.
        engine::Image* face = b.Fill(object, style::kRaised, b.button);
        auto* button = object->AddComponent<engine::Button>();
        button->targetGraphic = face;
        object->AddComponent<AudioController>();
        engine::Text* label = UiBuilder::FitOneLine(
            b.Caption(object, Localised(keys[i]), style::kLabelSize, style::kTitle), style::kSmallPrintSize - 8);
        label->gameObject()->rect().sizeDelta = {-24.0f, 0.0f};
        choices[i] = {face, label};
        // Captures by value, because the parameter and the loop variable are gone by the time of a
        // click.
        button->onClick.AddListener([onClick, i] { onClick(static_cast<int>(i)); });
    }
}

// A label, − and + around a track that fills with the volume, and the value in per cent.
void VolumeRow(UiBuilder& b, GameObject* panel, const std::string& name, float y, const std::string& key,
               PreferencesController::VolumeRow& row, const engine::Ref<PreferencesController>& c,
               void (PreferencesController::*down)(), void (PreferencesController::*up)()) {
    GameObject* line = b.Centred(name, panel, 0.0f, y, kInner, kRowHeight);
    UiBuilder::FitOneLine(b.Label(b.Box("Label", line, 0.0f, 0.0f, 230.0f, kRowHeight), Localised(key),
                                  style::kLabelSize, style::kLabel),
                          style::kSmallPrintSize - 8);

    constexpr float kStepsLeft = 240.0f;
    constexpr float kValueWidth = 120.0f;
    // The track takes what is left after the label area, two buttons, the value and three gaps of
    // 16. For an inner width of 840 that is 840 - 240 - 224 - 120 - 48 = 208. A wider label area
    // or button therefore shortens the track.
    constexpr float kTrackWidth = kInner - kStepsLeft - 2.0f * kStep - kValueWidth - 3.0f * 16.0f;
    // The x given is the button's centre, hence the half step: its left edge lies at 240, ten
    // units after the label.
    row.down = pb::RoundButton(b, "MinusButton", line, {0.0f, 0.5f}, {kStepsLeft + kStep * 0.5f, 0.0f},
                               "button_round");
    pb::Wire(row.down.get(), c, down);
    pb::Icon(b, "Icon", line->FindChild("MinusButton"), 0.0f, 0.0f, 56.0f, "minus");
    // The size must equal kStep, because the track and the plus button are placed by that width.
    line->FindChild("MinusButton")->rect().sizeDelta = {kStep, kStep};

    const float trackLeft = kStepsLeft + kStep + 16.0f;
    constexpr float kTrackHeight = 28.0f;
    // The y of (112 - 28) / 2 = 42 centres the track in the height of the row.
    GameObject* track =
        b.Box("Track", line, trackLeft, (kRowHeight - kTrackHeight) * 0.5f, kTrackWidth, kTrackHeight);
    b.Fill(track, style::kBackgroundBottom,
           engine::MakeRoundedRectSprite(static_cast<int>(kTrackHeight / 2.0f) - 1))
        ->raycastTarget = false;
    // Must stay a direct child of the track: ShowVolume measures the bar's parent to find the full
    // width.
    GameObject* bar = b.world.CreateObject("Bar", track);
    // Starts as a dot of 28 by 28, the same size ShowVolume gives it at volume 0.
    engine::Place(bar->rect(), {0.0f, 0.5f}, {0.0f, 0.0f}, {kTrackHeight, kTrackHeight});
    // With the pivot on the left edge, a change of width moves the right end alone; a pivot in the
    // middle would make the bar grow both ways.
    bar->rect().pivot = {0.0f, 0.5f};
    row.bar =
        b.Fill(bar, style::kTeal, engine::MakeRoundedRectSprite(static_cast<int>(kTrackHeight / 2.0f) - 1));
    row.bar->raycastTarget = false;

    // Continues from the end of the track. In the 840 example the track runs from 368 to 576, plus
    // from 592 to 704, and the value starts one gap later at 720.
    const float plusLeft = trackLeft + kTrackWidth + 16.0f;
    row.up =
        pb::RoundButton(b, "PlusButton", line, {0.0f, 0.5f}, {plusLeft + kStep * 0.5f, 0.0f}, "button_round");
    pb::Wire(row.up.get(), c, up);
    pb::Icon(b, "Icon", line->FindChild("PlusButton"), 0.0f, 0.0f, 56.0f, "plus");
    line->FindChild("PlusButton")->rect().sizeDelta = {kStep, kStep};

    // Left empty here; ShowVolume writes the percentage whenever the panel is refreshed.
    row.value = b.Label(b.Box("Value", line, kInner - kValueWidth, 0.0f, kValueWidth, kRowHeight), "",
                        style::kLabelSize, style::kTitle, engine::TextAnchor::MiddleRight,
                        engine::FontWeight::Medium);
}

void BuildClearConfirmation(UiBuilder& b, GameObject* canvas, PreferencesController& c) {
    constexpr float width = pb::kPanelWidth;
    constexpr float height = 640.0f;
    constexpr float top = height * 0.5f;
    const engine::Ref<PreferencesController> self(&c);
    // One callback for both ways out, the dimmed panel's own and the cancel button.
    const std::function<void()> cancel = pb::Bind(self, &PreferencesController::OnClearDataCancelled);
    GameObject* panel = pb::DimmedPanel(b, canvas, "ClearDataPanel", width, height, cancel);
    engine::Text* title = pb::Line(b, "Title", panel, 0.0f, top - 100.0f, width - 96.0f, 88.0f,
                                   style::kCardTitleSize, style::kTitle, engine::FontWeight::Medium);
    title->text = Localised("clear_data_title");
    engine::Text* content = b.Label(b.Centred("Content", panel, 0.0f, top - 280.0f, width - 120.0f, 240.0f),
                                    Localised("clear_data_content"), style::kLabelSize, style::kLabel,
                                    engine::TextAnchor::MiddleCenter);
    content->wrap = true;

    // The button handed back is the action button, so this wires the deletion itself; cancelling
    // was already passed in.
    pb::Wire(pb::CancelAndActionButtons(b, panel, width, height, cancel, "OKButton", "button_danger", "remove", Localised("clear"), style::kTitle),
             self, &PreferencesController::OnClearDataConfirmed);
    // The parent is the dimmed layer, so hiding it takes the backdrop away with the panel.
    c.mClearPanel = panel->parent();
}

}  // namespace

PreferencesController* BuildPreferencesPanel(UiBuilder& b, GameObject* canvas) {
    auto* c = canvas->AddComponent<PreferencesController>();
    // The click handlers hold this Ref rather than the bare pointer, and the two lambdas below
    // test it before calling, in case the controller is gone.
    const engine::Ref<PreferencesController> self(c);
    GameObject* panel =
        pb::DimmedPanel(b, canvas, "PreferencesPanel", kWidth, kHeight, pb::Bind(self, &PreferencesController::Close));
    c->mPanel = panel->parent();

    engine::Text* title = pb::Line(b, "Title", panel, 0.0f, kTop - 100.0f, kInner, 88.0f,
                                   style::kScreenTitleSize, style::kTitle, engine::FontWeight::Medium);
    title->text = Localised("preferences");

    Heading(b, panel, "AnimationTitle", kTop - 210.0f, "animation_speed");
    // These keys follow kSpeeds in the controller: off, normal, fast. Swapping two here would make
    // a button set the wrong speed.
    ChoiceRow<3>(b, panel, "AnimationChoices", kTop - 296.0f,
                 {"animation_off", "animation_normal", "animation_fast"}, c->mSpeedChoices,
                 [self](int speed) {
                     if (self) self->SetAnimationSpeed(speed);
                 });
    Heading(b, panel, "LanguageTitle", kTop - 420.0f, "language");
    // These follow Languages() in the controller, where the first entry is the empty string for
    // the device's language.
    ChoiceRow<4>(b, panel, "LanguageChoices", kTop - 506.0f,
                 {"language_system", "language_english", "language_chinese_simplified",
                  "language_chinese_traditional"},
                 c->mLanguageChoices, [self](int language) {
                     if (self) self->SetLanguage(language);
                 });
    // The two volume rows are 140 apart and 112 high, which leaves 28 between them.
    VolumeRow(b, panel, "MusicVolume", kTop - 660.0f, "music_volume", c->mMusicVolume, self,
              &PreferencesController::MusicVolumeDown, &PreferencesController::MusicVolumeUp);
    VolumeRow(b, panel, "SoundVolume", kTop - 800.0f, "sound_volume", c->mSoundVolume, self,
              &PreferencesController::SoundVolumeDown, &PreferencesController::SoundVolumeUp);
    b.Fill(b.Centred("Rule", panel, 0.0f, kTop - 910.0f, kInner, 2.0f), style::kHairline)->raycastTarget =
        false;
    pb::Wire(pb::WideButton(b, "ClearDataButton", panel, 0.0f, kTop - 1020.0f, kInner, "button_danger",
                            "remove", Localised("clear_data"), style::kTitle),
             self, &PreferencesController::OnClearDataButtonClicked);
    // Counted up from the lower edge, so the bottom buttons keep their distance from it if kHeight
    // changes.
    const float bottomY = -kTop + style::kMargin + 70.0f;
    // Two buttons with one margin between them fill the inner width. With 840 and a margin of 48
    // each is 396 wide and centred 222 from the middle, so the left one spans -420 to -24.
    constexpr float kBottomWidth = (kInner - style::kMargin) * 0.5f;
    constexpr float kBottomX = (kBottomWidth + style::kMargin) * 0.5f;
    engine::Button* keys = pb::WideButton(b, "KeysButton", panel, -kBottomX, bottomY, kBottomWidth, "button",
                                          "keyboard", Localised("keys_title"), style::kTitle);
    engine::Button* close = pb::WideButton(b, "CloseButton", panel, kBottomX, bottomY, kBottomWidth, "button", "close",
                                           Localised("close"), style::kTitle);
    pb::Wire(keys, self, &PreferencesController::OpenKeys);
    pb::Wire(close, self, &PreferencesController::Close);
    pb::OneCaptionSize({keys, close});

    BuildClearConfirmation(b, canvas, *c);
    return c;
}
