#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/BackgroundJob.h"

namespace engine {
class AssetBundle;
}

enum class GameSoundType { click = 0, move = 1, win = 2, none = 3 };

// The looping music and the three short sounds, on sources of the game object, so the
// music plays on across scene loads. Takes its clips from the game's sound and music bundles and obeys
// its sound switch, both read through the game link; the game drives the music.
class AudioManager : public engine::Component {
public:
    static inline bool mIsReady = false;

    engine::Ref<engine::AudioSource> source_music;
    engine::Ref<engine::AudioSource> source_click;
    engine::Ref<engine::AudioSource> source_move;
    engine::Ref<engine::AudioSource> source_win;
    std::shared_ptr<engine::AssetBundle> mAssetBundle;

    // Starts the music from its beginning, or stops it.
    void PlayMusic(bool play);
    // Nothing while the sound switch is off. The click is not restarted while it plays;
    // the move and the win are.
    void PlaySound(GameSoundType t);
    // The music's volume and that of the three sounds, 0 to 1 (1 until told otherwise).
    void SetVolumes(float music, float sound);
    // Sets up the music from the game link's music bundle; nothing while that is on its way.
    engine::Task LoadMusic();

protected:
    void Awake() override;
    void Start() override;

private:
    using ClipJob = engine::BackgroundJob<std::shared_ptr<engine::AudioClip>>;

    engine::Task LoadAndRaiseReady();
    engine::Task SetUpSources();
    using ClipMaker = std::function<std::shared_ptr<engine::AudioClip>()>;

    // Reads and decodes a short sound of the bundle; runs on a worker.
    static ClipMaker ClipLoader(std::shared_ptr<engine::AssetBundle> bundle, std::string clipName);
    // Opens the music of the bundle as a stream, reading only its header; runs on a worker.
    static ClipMaker MusicOpener(std::shared_ptr<engine::AssetBundle> bundle);
    std::optional<ClipJob> StartMusic();
    engine::Task TakeMusic(std::optional<ClipJob>& music);
    engine::AudioSource* AddSource(std::shared_ptr<engine::AudioClip> clip, bool loop);
};
