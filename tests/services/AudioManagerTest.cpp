/*
 * Drives AudioManager with small bundles of generated sounds. A test sets the bundle and switches
 * that the manager reads through the game link, adds the component, ticks the world until the
 * static ready flag rises, and then plays. The outcome is read from each source's play count and
 * playing flag, and for music also from SDL_mixer itself. The sources hang on the fixture's kept
 * game object, and setup is spread over frames, so nothing can be played in the frame the manager
 * is added.
 */
#include "services/AudioManager.h"

#include <SDL_mixer.h>

#include "engine/audio/AudioDevice.h"
#include "tests/services/LinkedGameFixture.h"

namespace {

class AudioManagerTest : public LinkedGameFixture {
protected:
    // A sound bundle with the given clips, each a second long: long enough that
    // every call of a test falls within one playing of it.
    AudioManager* StartManager(const std::vector<std::string>& clips = {"music", "click", "move", "win"}) {
        // The bundle must be in place before the manager sets itself up, since setup finds its
        // clips through the link's getter for this field.
        soundBundle_ = SoundBundle(clips, 1.0);
        return AddManager();
    }

    AudioManager* AddManager() {
        AudioManager* manager = game_->AddComponent<AudioManager>();
        audioManager_ = manager;
        // Setup with four clips takes five frames; the limit of ten lets a manager that never gets
        // ready fail a check instead of hanging the test.
        for (int frame = 0; frame < 10 && !AudioManager::mIsReady; ++frame) world_->Tick();
        return manager;
    }
};

TEST_F(AudioManagerTest, SetsUpFourSilentSourcesFrameByFrame) {
    soundBundle_ = SoundBundle({"music", "click", "move", "win"}, 0.2);
    AudioManager* manager = game_->AddComponent<AudioManager>();
    EXPECT_FALSE(AudioManager::mIsReady);

    int frames = 0;
    while (!AudioManager::mIsReady && frames < 10) {
        world_->Tick();
        ++frames;
    }
    EXPECT_EQ(frames, 5);  // one source a frame, then the ready flag
    const auto sources = game_->GetComponents<engine::AudioSource>();
    ASSERT_EQ(sources.size(), 4u);
    for (const engine::AudioSource* source : sources) {
        EXPECT_NE(source->clip, nullptr);
        EXPECT_FLOAT_EQ(source->volume, 1.0f);
        EXPECT_FALSE(source->isPlaying());
        // Music is the odd one out: it alone loops and it alone is streamed. Comparing with
        // source_music gives the expected flag for all four sources.
        EXPECT_EQ(source->loop, source == manager->source_music.get());
        EXPECT_EQ(source->clip->isStreamed(), source == manager->source_music.get());
    }
}

// The music plays from the bundle as a stream, not from a decoded copy.
TEST_F(AudioManagerTest, MusicPlaysAsAStreamAtItsVolume) {
    AudioManager* manager = StartManager();
    // SDL_mixer's own state is checked below, so the audio device has to settle before the music
    // starts.
    ASSERT_TRUE(engine::AudioDevice::Instance().WaitUntilSettled());
    manager->SetVolumes(0.5f, 1.0f);
    manager->PlayMusic(true);
    world_->Tick();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(manager->source_music->clip->chunk(), nullptr);
    // Passing -1 asks for the volume without changing it. MIX_MAX_VOLUME is 128, so 0.5 gives 64
    // and the later 0.25 gives 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    // An effect and a volume change both arrive while the music runs: the stream must take the new
    // volume and play on.
    manager->PlaySound(GameSoundType::move);
    manager->SetVolumes(0.25f, 1.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    EXPECT_TRUE(manager->source_music->isPlaying());
    manager->PlayMusic(false);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_FALSE(manager->source_music->isPlaying());
}

TEST_F(AudioManagerTest, DamagedMusicStaysSilent) {
    std::vector<std::uint8_t> cut = MakeWav(1.0);
    cut.resize(cut.size() / 2);
    // Two kinds of damage: a sound cut off at half its bytes, and four bytes of an Ogg signature
    // with no stream behind them.
    for (const auto& music : {cut, std::vector<std::uint8_t>{'O', 'g', 'g', 'S'}}) {
        engine::BundleWriter writer;
        writer.Add("music", engine::AssetType::Audio, music);
        writer.Add("click", engine::AssetType::Audio, MakeWav(0.1));
        std::string error;
        soundBundle_ = engine::AssetBundle::LoadFromMemory("sound", writer.Bytes(), error);
        // Emptied on each pass, so the error found below can't be left over from the pass before.
        engine::Log::Clear();
        AudioManager* manager = AddManager();
        ASSERT_TRUE(manager->source_music);
        EXPECT_EQ(manager->source_music->clip, nullptr);
        EXPECT_TRUE(engine::Log::ContainsError("\"music\" cannot be streamed"));
        manager->PlayMusic(true);
        EXPECT_FALSE(manager->source_music->isPlaying());
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        world_->Destroy(manager);
        world_->Tick();
    }
}

TEST_F(AudioManagerTest, ClickIsLeftAloneWhilePlayingMoveAndWinRestart) {
    AudioManager* manager = StartManager();
    ASSERT_TRUE(AudioManager::mIsReady);
    struct Case {
        GameSoundType type;
        engine::AudioSource* source;
        // 1 when the second call is ignored because the clip still sounds, 2 when it starts the
        // clip over.
        std::uint64_t startsAfterTwoCalls;
    };
    const Case cases[] = {
        {GameSoundType::click, manager->source_click.get(), 1},
        {GameSoundType::move, manager->source_move.get(), 2},
        {GameSoundType::win, manager->source_win.get(), 2},
    };
    for (const Case& c : cases) {
        manager->PlaySound(c.type);
        manager->PlaySound(c.type);
        EXPECT_EQ(c.source->playCount(), c.startsAfterTwoCalls) << static_cast<int>(c.type);
        EXPECT_TRUE(c.source->isPlaying());
    }
    EXPECT_TRUE(engine::Log::Contains("source_click.Play()"));
    // No source belongs to none, and the count of 0 below shows that it doesn't end up at the
    // music either.
    manager->PlaySound(GameSoundType::none);
    EXPECT_EQ(manager->source_music->playCount(), 0u);
}

TEST_F(AudioManagerTest, SoundSwitchSilencesEffectsButNotMusic) {
    AudioManager* manager = StartManager();
    // The link's getter reads this field at each call, so switching it after setup is enough.
    soundOn_ = false;
    for (GameSoundType type : {GameSoundType::click, GameSoundType::move, GameSoundType::win}) manager->PlaySound(type);
    for (const auto& source : {manager->source_click, manager->source_move, manager->source_win}) {
        EXPECT_EQ(source->playCount(), 0u);
    }
    manager->PlayMusic(true);
    EXPECT_TRUE(manager->source_music->isPlaying());
}

TEST_F(AudioManagerTest, MusicPlaysOnAcrossSceneLoads) {
    world_->RegisterScene("home", [](engine::World& world) { world.CreateObject("Canvas"); });
    world_->RegisterScene("main", [](engine::World& world) { world.CreateObject("Canvas"); });
    AudioManager* manager = StartManager();
    manager->PlayMusic(true);
    // The fixture marks the game object as kept, so both loads leave the manager standing. A play
    // count still at 1 shows that the music ran on and was not started afresh.
    world_->LoadScene("home");
    world_->Tick();
    world_->LoadScene("main");
    world_->Tick();
    ASSERT_TRUE(manager->source_music);
    EXPECT_TRUE(manager->source_music->isPlaying());
    EXPECT_EQ(manager->source_music->playCount(), 1u);
}

TEST_F(AudioManagerTest, MusicOnItsWaySetsUpLaterFromItsOwnBundle) {
    // The link now answers for music with musicBundle_, which is still null, while the effects
    // come from soundBundle_ as usual.
    musicApart_ = true;
    AudioManager* manager = StartManager({"click", "move", "win"});
    ASSERT_TRUE(AudioManager::mIsReady);
    EXPECT_FALSE(manager->source_music);
    EXPECT_TRUE(manager->source_click);
    // Music that is only late must not be logged as a missing clip.
    EXPECT_FALSE(engine::Log::ContainsError("no clip"));
    manager->PlayMusic(true);

    musicBundle_ = SoundBundle({"music"}, 1.0);
    // Loading runs as a task and advances only as the world ticks, so the handle is polled for at
    // most ten frames.
    const engine::TaskHandle loading = manager->StartTask(manager->LoadMusic());
    for (int frame = 0; frame < 10 && loading.IsRunning(); ++frame) world_->Tick();
    ASSERT_TRUE(manager->source_music);
    EXPECT_TRUE(manager->source_music->loop);
    EXPECT_NE(manager->source_music->clip, nullptr);
    manager->PlayMusic(true);
    EXPECT_TRUE(manager->source_music->isPlaying());
}

TEST_F(AudioManagerTest, MissingBundleOrClipsStaySilent) {
    AudioManager* manager = AddManager();
    // Setup without a bundle still ends with the ready flag up, so code that waits for the flag is
    // not held up by missing sound.
    EXPECT_TRUE(AudioManager::mIsReady);
    EXPECT_FALSE(manager->source_music);
    manager->PlayMusic(true);
    manager->PlaySound(GameSoundType::click);
    EXPECT_TRUE(engine::Log::ContainsError("no sound bundle"));

    world_->Destroy(manager);
    world_->Tick();
    manager = StartManager({"music"});
    EXPECT_TRUE(AudioManager::mIsReady);
    // A bundle that merely lacks a clip still gets its source, with a null clip; with no bundle at
    // all, source_music above was null itself.
    ASSERT_TRUE(manager->source_win);
    EXPECT_EQ(manager->source_win->clip, nullptr);
    manager->PlaySound(GameSoundType::win);
    EXPECT_FALSE(manager->source_win->isPlaying());
    EXPECT_TRUE(engine::Log::ContainsError("no clip \"win\""));
}

}  // namespace
