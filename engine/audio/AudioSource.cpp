/*
 * Tracks playback in playing_ and startedAt_ beside the mixer's own state, so a source without a
 * channel still keeps time. Play records the start, then PlayOnChannel needs a chunk and a claimed
 * channel to make sound. Update retries a loop that has no channel yet, and the channel is kept
 * for reuse until destruction.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/io/Log.h"

namespace engine {

AudioSource::~AudioSource() { ReleaseChannel(); }

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() { ReleaseChannel(); }

void AudioSource::Update() {
    if (playing_ && loop && channel_ < 0 && clip && clip->chunk() != nullptr) PlayOnChannel();
}

bool AudioSource::NeedsNextFrame() const {
    if (!playing_ || !loop || channel_ >= 0 || !clip) return false;
    const AudioDevice& device = AudioDevice::Instance();
    // Settled but not open means silent for good, so the loop stops waiting.
    return !device.isSettled() || device.isOpen();
}

void AudioSource::Play() {
    if (!clip) return;
    ++playCount_;
    playing_ = true;
    startedAt_ = Clock::now();
    PlayOnChannel();
}

void AudioSource::PlayOnChannel() {
    Mix_Chunk* chunk = clip->chunk();
    if (chunk == nullptr) return;
    if (channel_ < 0) channel_ = AudioDevice::Instance().ClaimChannel();
    if (channel_ < 0) return;
    ApplyVolume();
    if (Mix_PlayChannel(channel_, chunk, loop ? -1 : 0) < 0) {
        Log::Error("audio: cannot play \"" + clip->name() + "\": " + Mix_GetError());
    }
}

void AudioSource::ApplyVolume() {
    // Adding 0.5 rounds to the nearest step: 0.7 * 128 + 0.5 = 90.1 gives 90, not 89.
    if (channel_ >= 0) Mix_Volume(channel_, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

void AudioSource::SetVolume(float value) {
    volume = value;
    ApplyVolume();
}

void AudioSource::Stop() {
    playing_ = false;
    if (channel_ >= 0) Mix_HaltChannel(channel_);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    // The chunks are compared because clip can be replaced while the channel still plays the old
    // one.
    if (channel_ >= 0) return Mix_Playing(channel_) != 0 && Mix_GetChunk(channel_) == clip->chunk();
    // Silent: the clip plays in thought, for as long as it lasts.
    const std::chrono::duration<double> elapsed = Clock::now() - startedAt_;
    return loop || elapsed.count() < clip->lengthSeconds();
}

void AudioSource::ReleaseChannel() {
    if (channel_ < 0) return;
    AudioDevice::Instance().ReleaseChannel(channel_);
    // OnDestroy and the destructor both come here; without this reset the channel would enter the
    // free list twice.
    channel_ = -1;
}

}  // namespace engine
