/*
 * Checks the audio manager against the sound and music switches of the user data, and the audio
 * controller of a button against the ready flag of the game. The clips come from a bundle built in
 * memory, and results are read from the play counts and playing state of the manager's sources.
 */
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "services/AudioController.h"
#include "services/AudioManager.h"
#include "engine/ui/Button.h"
#include "tests/engine/audio/WavFixture.h"
#include "tests/shell/GameFixture.h"

namespace {

// The audio manager on the game object, wired to the user data switches the way the
// loading task wires it.
class GameAudioTest : public GameFixture {
protected:
    // The bundle is on the game before the manager is added, and the frames after that give the
    // manager time to make its sources.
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

// Play requests with the sound off must leave the counts at 0, while music, which has its own
// switch, still starts.
TEST_F(GameAudioTest, SoundSwitchSilencesEffectsButNotMusic) {
    ASSERT_TRUE(manager_->source_click);
    Verotile_UserData::SetSoundStatus(false, true);
    for (GameSoundType type : {GameSoundType::click, GameSoundType::move, GameSoundType::win}) manager_->PlaySound(type);
    for (const auto& source : {manager_->source_click, manager_->source_move, manager_->source_win}) {
        EXPECT_EQ(source->playCount(), 0u);
    }
    manager_->PlayMusic(true);
    EXPECT_TRUE(manager_->source_music->isPlaying());
}

TEST_F(GameAudioTest, MusicSwitchStartsAndStopsTheMusic) {
    Verotile_UserData::SetMusicStatus(false, true);
    EXPECT_FALSE(manager_->source_music->isPlaying());
    Verotile_UserData::SetMusicStatus(true, true);
    EXPECT_TRUE(manager_->source_music->isPlaying());
    Verotile_UserData::SetMusicStatus(false, true);
    EXPECT_FALSE(manager_->source_music->isPlaying());
}

// The click before the ready flag is lost, not kept for later: the count is 0 after it and 1, not
// 2, after the second click.
TEST_F(GameAudioTest, ControllersPlayOnTheGamesManagerOnceTheGameIsReady) {
    engine::GameObject* buttonObject = world_->CreateObject("PlayButton");
    auto* button = buttonObject->AddComponent<engine::Button>();
    buttonObject->AddComponent<AudioController>()->mMusicType = GameSoundType::win;
    RunFrames(2);
    button->onClick.Invoke();
    EXPECT_EQ(manager_->source_win->playCount(), 0u);
    Game::mIsReady = true;
    RunFrames(2);
    button->onClick.Invoke();
    EXPECT_EQ(manager_->source_win->playCount(), 1u);
}

}  // namespace
