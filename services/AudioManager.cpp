#include "services/AudioManager.h"

#include "engine/assets/AssetBundle.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "services/GameLink.h"

void AudioManager::Awake() { mIsReady = false; }

void AudioManager::Start() { StartTask(LoadAndRaiseReady()); }

engine::Task AudioManager::LoadAndRaiseReady() {
    co_await SetUpSources();
    mIsReady = true;
}

engine::Task AudioManager::SetUpSources() {
    mAssetBundle = GameLink::Current().soundBundle();
    if (mAssetBundle == nullptr) {
        engine::Log::Error("AudioManager: no sound bundle, the game stays silent");
        co_return;
    }
    source_music = AddSource("music", true);
    co_await engine::NextFrame();
    source_click = AddSource("click", false);
    co_await engine::NextFrame();
    source_move = AddSource("move", false);
    co_await engine::NextFrame();
    source_win = AddSource("win", false);
    co_await engine::NextFrame();
}

engine::AudioSource* AudioManager::AddSource(const std::string& clipName, bool loop) {
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = loop;
    source->volume = 1.0f;
    if (const auto bytes = mAssetBundle->LoadBytes(clipName)) {
        source->clip = engine::AudioClip::FromWav(clipName, *bytes);
    } else {
        engine::Log::Error("AudioManager: the sound bundle has no clip \"" + clipName + "\"");
    }
    return source;
}

void AudioManager::PlayMusic(bool play) {
    engine::AudioSource* music = source_music.get();
    if (music == nullptr) return;
    if (play) {
        music->Play();
    } else {
        music->Stop();
    }
}

void AudioManager::PlaySound(GameSoundType t) {
    if (!GameLink::Current().isSoundOn()) return;
    switch (t) {
        case GameSoundType::win:
            if (source_win) source_win->Play();
            break;
        case GameSoundType::move:
            if (source_move) source_move->Play();
            break;
        case GameSoundType::click:
            if (source_click && !source_click->isPlaying()) {
                source_click->Play();
                engine::Log::Info("source_click.Play()");
            }
            break;
        case GameSoundType::none:
            break;
    }
}
