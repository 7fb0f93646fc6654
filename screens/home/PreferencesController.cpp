/*
 * Applies what the player picks on the preferences panel and paints the panel to match. A speed or
 * volume setter copies the current values, changes one field, hands the copy to
 * Preferences::Change and ends in Refresh, which reads everything back, so the widgets hold no
 * settings of their own. A language change reloads the home scene instead, and a static flag
 * carries the wish to reopen the panel over to the next controller. Clearing the data passes
 * through a confirmation and ends in the loading scene.
 */
#include "screens/home/PreferencesController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/io/Log.h"
#include "engine/scene/BindOperation.h"
#include "engine/scene/World.h"
#include "engine/ui/RectLayout.h"
#include "screens/Style.h"
#include "screens/widgets/KeysPanel.h"
#include "services/AndroidTool.h"
#include "shell/ClearData.h"
#include "shell/Game.h"
#include "shell/GameConstValue.h"
#include "shell/LanguageManager.h"
#include "shell/Preferences.h"

namespace {

using shell::AnimationSpeed;

// The position is the number a speed button sends to SetAnimationSpeed and the index into
// mSpeedChoices, so the order must stay the same in all three places.
constexpr std::array<AnimationSpeed, 3> kSpeeds{AnimationSpeed::Off, AnimationSpeed::Normal,
                                                AnimationSpeed::Fast};
// Empty: the device's language.
const std::array<std::string, 4>& Languages() {
    // Built on the first call rather than at program start, so it does not depend on the order in
    // which globals of other files are initialised.
    static const std::array<std::string, 4> languages{"", LanguageManager::LANGUAGE_STRING_ENGLISH,
                                                      LanguageManager::LANGUAGE_STRING_CHINESESIMPLIFIED,
                                                      LanguageManager::LANGUAGE_STRING_CHINESETRADITIONAL};
    return languages;
}
// One press moves a volume by a tenth, shown as 10%.
constexpr int kVolumeSteps = 10;

void Select(PreferencesController::Choice& choice, bool selected) {
    if (engine::Image* face = choice.face.get()) face->color = selected ? style::kTeal : style::kRaised;
    if (engine::Text* label = choice.label.get()) label->color = selected ? style::kDarkText : style::kTitle;
}

// Rounds to the nearest step, so a stored value between two steps still lands on one: 0.26 gives
// 2.6 and then step 3.
int VolumeStep(float volume) {
    return static_cast<int>(std::lround(volume * kVolumeSteps));
}

// The text shows the rounded step while the bar follows the exact volume: 0.26 reads "30%". The
// bar's width runs from the track's height to its full width, so in a track of 228 by 28 half
// volume gives 28 + 200 * 0.5 = 128.
void ShowVolume(PreferencesController::VolumeRow& row, float volume) {
    if (engine::Text* value = row.value.get())
        value->text = std::to_string(VolumeStep(volume) * 100 / kVolumeSteps) + "%";
    engine::Image* bar = row.bar.get();
    if (bar == nullptr || bar->gameObject()->parent() == nullptr) return;
    const engine::Rect track = engine::LocalRectOf(*bar->gameObject()->parent());
    const float h = track.height;
    // An empty track keeps a dot of the fill, as the home cards' bars do.
    bar->gameObject()->rect().sizeDelta = {h + (track.width - h) * std::clamp(volume, 0.0f, 1.0f), h};
    // Both tests use the rounded step, as StepVolume does: a volume of 0.04 counts as 0 and
    // disables the minus button.
    if (engine::Button* down = row.down.get()) down->interactable = VolumeStep(volume) > 0;
    if (engine::Button* up = row.up.get()) up->interactable = VolumeStep(volume) < kVolumeSteps;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

void PreferencesController::BindOperations(engine::World& world) {
    using engine::BindOperation;
    const std::string name = "PreferencesController";
    using P = PreferencesController;
    // The strings are what callers by name use, so renaming a method must leave its string alone.
    BindOperation<P>(world, name, "Open", &P::Open);
    BindOperation<P>(world, name, "Close", &P::Close);
    BindOperation<P>(world, name, "SetAnimationSpeed", &P::SetAnimationSpeed);
    BindOperation<P>(world, name, "SetLanguage", &P::SetLanguage);
    BindOperation<P>(world, name, "MusicVolumeDown", &P::MusicVolumeDown);
    BindOperation<P>(world, name, "MusicVolumeUp", &P::MusicVolumeUp);
    BindOperation<P>(world, name, "SoundVolumeDown", &P::SoundVolumeDown);
    BindOperation<P>(world, name, "SoundVolumeUp", &P::SoundVolumeUp);
    BindOperation<P>(world, name, "OnClearDataButtonClicked", &P::OnClearDataButtonClicked);
    BindOperation<P>(world, name, "OnClearDataConfirmed", &P::OnClearDataConfirmed);
    BindOperation<P>(world, name, "OnClearDataCancelled", &P::OnClearDataCancelled);
    BindOperation<P>(world, name, "OpenKeys", &P::OpenKeys);
}

void PreferencesController::Start() {
    SetActive(mClearPanel, false);
    if (sReopenAfterLanguage) {
        // Cleared before opening, so that the next ordinary visit to the home screen starts with
        // the panel hidden.
        sReopenAfterLanguage = false;
        Open();
    } else {
        SetActive(mPanel, false);
    }
}

void PreferencesController::Open() {
    // A confirmation left showing must not come back together with the panel.
    SetActive(mClearPanel, false);
    SetActive(mPanel, true);
    Refresh();
}

void PreferencesController::Close() {
    SetActive(mClearPanel, false);
    SetActive(mPanel, false);
}

// Compares by index, so each constant array must match its row of choices in length and order. A
// stored language that equals none of the four leaves the whole row unselected.
void PreferencesController::Refresh() {
    const shell::PreferenceValues& chosen = shell::Preferences::Current();
    for (std::size_t i = 0; i < kSpeeds.size(); ++i) Select(mSpeedChoices[i], kSpeeds[i] == chosen.animation);
    for (std::size_t i = 0; i < Languages().size(); ++i)
        Select(mLanguageChoices[i], Languages()[i] == chosen.language);
    ShowVolume(mMusicVolume, chosen.musicVolume);
    ShowVolume(mSoundVolume, chosen.soundVolume);
}

void PreferencesController::SetAnimationSpeed(int speed) {
    // Tested while still signed: a negative number cast to size_t would become a huge index.
    if (speed < 0 || speed >= static_cast<int>(kSpeeds.size())) {
        engine::Log::Error("preferences: no animation speed " + std::to_string(speed));
        return;
    }
    shell::PreferenceValues values = shell::Preferences::Current();
    values.animation = kSpeeds[static_cast<std::size_t>(speed)];
    shell::Preferences::Change(values);
    Refresh();
}

void PreferencesController::SetLanguage(int language) {
    if (language < 0 || language >= static_cast<int>(Languages().size())) {
        engine::Log::Error("preferences: no language " + std::to_string(language));
        return;
    }
    shell::PreferenceValues values = shell::Preferences::Current();
    // Picking the language already in use ends here, without saving or reloading the scene.
    if (values.language == Languages()[static_cast<std::size_t>(language)]) return;
    values.language = Languages()[static_cast<std::size_t>(language)];
    // Stored before the scene is loaded, because the new labels look up their texts while they are
    // built. No Refresh is needed: the new controller's Start calls Open, which does it.
    shell::Preferences::Change(values);
    engine::Log::Info("preferences: the screen is built again in " + LanguageManager::ChosenLanguage());
    // Every label takes its text when it is built: the screen is built again in the new language.
    sReopenAfterLanguage = true;
    world().LoadScene(GameConstValue::SceneNameHome);
}

void PreferencesController::StepVolume(bool music, int steps) {
    shell::PreferenceValues values = shell::Preferences::Current();
    // A reference into the local copy, so writing to it changes the values passed to Change.
    float& volume = music ? values.musicVolume : values.soundVolume;
    volume = static_cast<float>(std::clamp(VolumeStep(volume) + steps, 0, kVolumeSteps)) / kVolumeSteps;
    shell::Preferences::Change(values);
    // Comes after Change, since ApplyVolumes is given no values. Without a Game instance the
    // volume is still saved and shown.
    if (Game* game = Game::Instance()) game->ApplyVolumes();
    Refresh();
}

void PreferencesController::MusicVolumeDown() {
    StepVolume(true, -1);
}
void PreferencesController::MusicVolumeUp() {
    StepVolume(true, 1);
}
void PreferencesController::SoundVolumeDown() {
    StepVolume(false, -1);
}
void PreferencesController::SoundVolumeUp() {
    StepVolume(false, 1);
}

void PreferencesController::OpenKeys() {
    KeysPanel::Open(world());
}

// Shows the question and deletes nothing; that waits for OnClearDataConfirmed.
void PreferencesController::OnClearDataButtonClicked() {
    SetActive(mClearPanel, true);
}

void PreferencesController::OnClearDataCancelled() {
    SetActive(mClearPanel, false);
}

void PreferencesController::OnClearDataConfirmed() {
    Close();
    // A failure is reported in a toast, and the loading scene follows in either case.
    if (!ClearPlayerData()) {
        AndroidTool::ToastUserMessage(LanguageManager::GetStringByKey("clear_data_failed"), true);
    }
    // As on a first start: the loading screen goes on to the tutorial.
    world().LoadScene(GameConstValue::SceneNameLoading);
}
