#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The preferences panel of the home screen: animation speed, language, the music and
// sound volumes, and clearing the player's data after a confirmation. Every change is
// saved at once; a new language rebuilds the screen in it, the panel still open.
class PreferencesController : public engine::Component {
public:
    // One button of a row of choices: its face and caption change with the selection.
    struct Choice {
        engine::Ref<engine::Image> face;
        engine::Ref<engine::Text> label;
    };
    struct VolumeRow {
        engine::Ref<engine::Text> value;
        engine::Ref<engine::Image> bar;    // its parent is the track
        engine::Ref<engine::Button> down;  // disabled at 0
        engine::Ref<engine::Button> up;    // disabled at the full volume
    };

    engine::Ref<engine::GameObject> mPanel;       // the dimmed layer holding the panel
    engine::Ref<engine::GameObject> mClearPanel;  // the confirmation, over the panel
    std::array<Choice, 3> mSpeedChoices;          // off, normal, fast
    std::array<Choice, 4> mLanguageChoices;       // system, English, simplified, traditional
    VolumeRow mMusicVolume;
    VolumeRow mSoundVolume;

    void Open();
    void Close();
    void SetAnimationSpeed(int speed);
    void SetLanguage(int language);
    void MusicVolumeDown();
    void MusicVolumeUp();
    void SoundVolumeDown();
    void SoundVolumeUp();
    void OnClearDataButtonClicked();
    void OnClearDataConfirmed();
    void OnClearDataCancelled();
    // The list of keys, over the panel.
    void OpenKeys();

    // The operations above by name, for scripts and tests.
    static void BindOperations(engine::World& world);

protected:
    void Start() override;
    bool NeedsNextFrame() const override { return false; }

private:
    void Refresh();
    void StepVolume(bool music, int steps);

    // Set while the screen is rebuilt in a new language, so that the panel opens again.
    static inline bool sReopenAfterLanguage = false;
};
