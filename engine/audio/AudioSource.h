#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays one clip: a decoded one on a mixer channel of its own, a streamed one on the mixer's
// music stream (see AudioClip). Without a clip, or without an audio device, every call still
// succeeds and nothing is heard. A clip started before the device opened is not heard,
// except a loop, which is taken up once the device is there.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;  // 0 to 1
    bool playOnAwake = false;

    // Starts the clip from its beginning, also when it is playing.
    void Play();
    void Stop();
    // Also heard at once on a clip that is playing.
    void SetVolume(float value);
    bool isPlaying() const;
    // How often Play started the clip: lets callers tell a restart from a sound left alone.
    std::uint64_t playCount() const { return playCount_; }

protected:
    void Start() override;
    void Update() override;
    // A loop waiting for the audio device to open.
    bool NeedsNextFrame() const override;
    void OnDestroy() override;

private:
    using Clock = std::chrono::steady_clock;

    // Whether the clip was handed to the mixer.
    bool OnMixer() const;
    // Starts the clip on the mixer when there is one.
    void PlayOnMixer();
    void PlayOnChannel();
    void PlayOnStream();
    // Whether the music stream is still this source's, and not taken by another.
    bool HoldsStream() const;
    void ApplyVolume();
    void ReleaseMixer();

    int channel_ = -1;
    bool onStream_ = false;
    bool playing_ = false;
    Clock::time_point startedAt_{};
    std::uint64_t playCount_ = 0;
};

}  // namespace engine
