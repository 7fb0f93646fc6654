/*
 * Loads the clips in background jobs, gives each its own source and plays them on request. Start
 * runs the set-up as a task: the jobs are created first, then their results are taken one by one
 * over later frames, and at the end mIsReady is raised. The clip makers only read the bundle and
 * build a clip, while the sources are added in the task itself. Play and volume calls pass over a
 * source that does not exist yet.
 */
#include "services/AudioManager.h"

#include <optional>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/tasks/BackgroundJob.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "services/GameLink.h"

// The flag is static, so it could still be true from an earlier instance.
void AudioManager::Awake() { mIsReady = false; }

void AudioManager::Start() { StartTask(LoadAndRaiseReady()); }

engine::Task AudioManager::LoadAndRaiseReady() {
    co_await SetUpSources();
    // Raised even when there was no sound bundle: it tells that the set-up has ended, not that
    // there are sounds to play.
    mIsReady = true;
}

engine::Task AudioManager::SetUpSources() {
    mAssetBundle = GameLink::Current().soundBundle();
    if (mAssetBundle == nullptr) {
        engine::Log::Error("AudioManager: no sound bundle, the game stays silent");
        co_return;
    }
    // The clips load side by side on workers; each source still takes its step and frame.
    const struct {
        engine::Ref<engine::AudioSource>* source;
        const char* clip;
    } sources[] = {{&source_click, "click"}, {&source_move, "move"}, {&source_win, "win"}};
    // The music and the three sounds all have their jobs before the first wait, so their loading
    // times overlap instead of adding up.
    std::optional<ClipJob> music = StartMusic();
    std::vector<ClipJob> clips;
    for (const auto& each : sources) clips.emplace_back(ClipLoader(mAssetBundle, each.clip));
    co_await TakeMusic(music);
    for (std::size_t i = 0; i < std::size(sources); ++i) {
        while (!clips[i].isDone()) co_await engine::NextFrame();
        *sources[i].source = AddSource(clips[i].result(), false);
        co_await engine::NextFrame();
    }
}

engine::Task AudioManager::LoadMusic() {
    std::optional<ClipJob> music = StartMusic();
    co_await TakeMusic(music);
}

std::optional<AudioManager::ClipJob> AudioManager::StartMusic() {
    // Nothing while the music is on its way: the game asks again once it is there.
    std::shared_ptr<engine::AssetBundle> bundle = GameLink::Current().musicBundle();
    if (!bundle) return std::nullopt;
    return std::optional<ClipJob>(std::in_place, MusicOpener(std::move(bundle)));
}

// The job stays in the awaiting coroutine's frame, which waits there until this task is done, so
// the reference holds across the frames.
engine::Task AudioManager::TakeMusic(std::optional<ClipJob>& music) {
    if (!music) co_return;
    while (!music->isDone()) co_await engine::NextFrame();
    source_music = AddSource(music->result(), true);
    co_await engine::NextFrame();
}

AudioManager::ClipMaker AudioManager::ClipLoader(std::shared_ptr<engine::AssetBundle> bundle, std::string clipName) {
    // The lambda owns its share of the bundle and its own copy of the name, as it runs on a worker
    // after this call has returned.
    return [bundle = std::move(bundle), clipName = std::move(clipName)]() -> std::shared_ptr<engine::AudioClip> {
        const auto bytes = bundle->LoadBytes(clipName);
        if (!bytes) {
            engine::Log::Error("AudioManager: the sound bundle has no clip \"" + clipName + "\"");
            // A missing clip still gets a source, only with a null clip, so one absent sound does
            // not stop the set-up of the others.
            return nullptr;
        }
        return engine::AudioClip::FromWav(clipName, *bytes);
    };
}

// The music is megabytes: it plays from the bundle's file instead of memory.
AudioManager::ClipMaker AudioManager::MusicOpener(std::shared_ptr<engine::AssetBundle> bundle) {
    return [bundle = std::move(bundle)]() -> std::shared_ptr<engine::AudioClip> {
        std::unique_ptr<engine::ByteSource> bytes = bundle->OpenBytes("music");
        if (!bytes) {
            engine::Log::Error("AudioManager: the sound bundle has no clip \"music\"");
            return nullptr;
        }
        return engine::AudioClip::StreamWav("music", std::move(bytes));
    };
}

engine::AudioSource* AudioManager::AddSource(std::shared_ptr<engine::AudioClip> clip, bool loop) {
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = loop;
    source->volume = 1.0f;
    source->clip = std::move(clip);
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

// The values are not stored: a source added later, as by LoadMusic, starts at volume 1 whatever
// was set here before.
void AudioManager::SetVolumes(float music, float sound) {
    if (source_music) source_music->SetVolume(music);
    for (engine::Ref<engine::AudioSource>* source : {&source_click, &source_move, &source_win}) {
        if (*source) (*source)->SetVolume(sound);
    }
}
