/*
 * Checks that an audio controller plays its chosen sound when the button or toggle it belongs to
 * is used, and that it stays quiet until the game is ready. A real audio manager does the playing,
 * and the play counts of its sources are the evidence.
 */
#include "services/AudioController.h"

#include "engine/ui/Button.h"
#include "tests/services/LinkedGameFixture.h"

namespace {

class AudioControllerTest : public LinkedGameFixture {
protected:
    void SetUp() override {
        LinkedGameFixture::SetUp();
        soundBundle_ = SoundBundle({"music", "click", "move", "win"}, 1.0);
        manager_ = game_->AddComponent<AudioManager>();
        audioManager_ = manager_;
        // The manager needs five frames to set up its sources and raise its ready flag; six cover
        // that.
        RunFrames(6);
    }

    AudioManager* manager_ = nullptr;
};

TEST_F(AudioControllerTest, ButtonsPlayTheirSoundOnceTheGameIsReady) {
    engine::GameObject* buttonObject = world_->CreateObject("PlayButton");
    auto* button = buttonObject->AddComponent<engine::Button>();
    // The controller may sit below the button, on its label.
    world_->CreateObject("Label", buttonObject)->AddComponent<AudioController>()->mMusicType = GameSoundType::win;
    RunFrames(2);
    button->onClick.Invoke();
    EXPECT_EQ(manager_->source_win->playCount(), 0u);

    ready_ = true;
    RunFrames(2);
    button->onClick.Invoke();
    button->onClick.Invoke();
    // Two, not three: the click made before the game was ready is dropped, not played later.
    EXPECT_EQ(manager_->source_win->playCount(), 2u);
}

TEST_F(AudioControllerTest, TogglesSoundOnEveryChange) {
    ready_ = true;
    engine::GameObject* object = world_->CreateObject("MusicToggle");
    auto* toggle = object->AddComponent<engine::Toggle>();
    object->AddComponent<AudioController>()->mMusicType = GameSoundType::move;
    RunFrames(2);
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    // Switching off and switching on each play the sound once.
    EXPECT_EQ(manager_->source_move->playCount(), 2u);
}

}  // namespace
