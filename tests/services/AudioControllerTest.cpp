#include "services/AudioController.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/ui/Button.h"
#include "shell/Game.h"
#include "tests/engine/audio/WavFixture.h"
#include "tests/shell/GameFixture.h"

namespace {

class AudioControllerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Game* game = GameWithoutLoading();
        engine::BundleWriter writer;
        for (const char* clip : {"music", "click", "move", "win"}) writer.Add(clip, engine::AssetType::Audio, MakeWav(1.0));
        std::string error;
        game->mSoundAssetBundle = engine::AssetBundle::LoadFromMemory("sound", writer.Bytes(), error);
        manager_ = game->gameObject()->AddComponent<AudioManager>();
        game->mAudioManager = manager_;
        RunFrames(6);
    }

    void TearDown() override {
        Game::mIsReady = false;
        GameFixture::TearDown();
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

    Game::mIsReady = true;
    RunFrames(2);
    button->onClick.Invoke();
    button->onClick.Invoke();
    EXPECT_EQ(manager_->source_win->playCount(), 2u);
}

TEST_F(AudioControllerTest, TogglesSoundOnEveryChange) {
    Game::mIsReady = true;
    engine::GameObject* object = world_->CreateObject("MusicToggle");
    auto* toggle = object->AddComponent<engine::Toggle>();
    object->AddComponent<AudioController>()->mMusicType = GameSoundType::move;
    RunFrames(2);
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    EXPECT_EQ(manager_->source_move->playCount(), 2u);
}

}  // namespace
