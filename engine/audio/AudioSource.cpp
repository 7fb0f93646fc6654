/*
 * Plays a clip through SDL_mixer, on a claimed channel or on the shared music stream, and tracks
 * playing by itself so that it also works unheard. Play notes the start time and then tries the
 * mixer; Update repeats the try for a loop that has found no place there yet. channel_ and
 * onStream_ remember what was claimed, and volume, stop and release go by them.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/io/Log.h"

namespace engine {

AudioSource::~AudioSource() { ReleaseMixer(); }

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() { ReleaseMixer(); }

void AudioSource::Update() {
    // The clip test must precede OnMixer, which reads clip unchecked.
    if (playing_ && loop && clip && !OnMixer()) PlayOnMixer();
}

bool AudioSource::NeedsNextFrame() const {
    if (!playing_ || !loop || !clip || OnMixer()) return false;
    const AudioDevice& device = AudioDevice::Instance();
    return !device.isSettled() || device.isOpen();
}

void AudioSource::Play() {
    if (!clip) return;
    ++playCount_;
    playing_ = true;
    startedAt_ = Clock::now();
    PlayOnMixer();
}

bool AudioSource::OnMixer() const { return clip->isStreamed() ? onStream_ : channel_ >= 0; }

void AudioSource::PlayOnMixer() {
    if (clip->isStreamed()) {
        PlayOnStream();
    } else {
        PlayOnChannel();
    }
}

void AudioSource::PlayOnChannel() {
    Mix_Chunk* chunk = clip->chunk();
    if (chunk == nullptr) return;
    if (channel_ < 0) channel_ = AudioDevice::Instance().ClaimChannel();
    if (channel_ < 0) return;
    ApplyVolume();
    // A failure keeps the channel, so OnMixer stays true and Update does not try again each frame.
    if (Mix_PlayChannel(channel_, chunk, loop ? -1 : 0) < 0) {
        Log::Error("audio: cannot play \"" + clip->name() + "\": " + Mix_GetError());
    }
}

void AudioSource::PlayOnStream() {
    Mix_Music* music = clip->music();
    if (music == nullptr || !AudioDevice::Instance().ClaimStream(this)) return;
    onStream_ = true;
    ApplyVolume();
    if (Mix_PlayMusic(music, loop ? -1 : 0) < 0) {
        Log::Error("audio: cannot play \"" + clip->name() + "\": " + Mix_GetError());
    }
}

bool AudioSource::HoldsStream() const { return onStream_ && AudioDevice::Instance().HoldsStream(this); }

void AudioSource::ApplyVolume() {
    // Rounds to the nearest of the mixer's 128 steps: 0.7 gives 89.6 + 0.5, cut to 90.
    const int level = static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
    if (channel_ >= 0) Mix_Volume(channel_, level);
    if (HoldsStream()) Mix_VolumeMusic(level);
}

void AudioSource::SetVolume(float value) {
    volume = value;
    ApplyVolume();
}

// The channel stays claimed for the next Play. onStream_ stays set too, which is why HoldsStream
// also asks the device.
void AudioSource::Stop() {
    playing_ = false;
    if (channel_ >= 0) Mix_HaltChannel(channel_);
    if (onStream_) AudioDevice::Instance().ReleaseStream(this);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    if (OnMixer()) {
        if (clip->isStreamed()) return HoldsStream() && Mix_PlayingMusic() != 0;
        // After clip is replaced the channel may still sound the old chunk, which does not count
        // as playing this one.
        return Mix_Playing(channel_) != 0 && Mix_GetChunk(channel_) == clip->chunk();
    }
    // Silent: the clip plays in thought, for as long as it lasts.
    const std::chrono::duration<double> elapsed = Clock::now() - startedAt_;
    return loop || elapsed.count() < clip->lengthSeconds();
}

// Resetting both fields lets the destructor run this again after OnDestroy without releasing
// twice.
void AudioSource::ReleaseMixer() {
    if (channel_ >= 0) AudioDevice::Instance().ReleaseChannel(channel_);
    if (onStream_) AudioDevice::Instance().ReleaseStream(this);
    channel_ = -1;
    onStream_ = false;
}

}  // namespace engine
