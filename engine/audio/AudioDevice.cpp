#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/io/Log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 1024;

// Opens the system's audio; without a usable device the mixer plays to SDL's silent
// dummy device, so clips still start, run their length and stop as they would aloud.
bool OpenMixer(const char* driver) {
    if (driver != nullptr) SDL_setenv("SDL_AUDIODRIVER", driver, 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("audio: no audio subsystem: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSamples) != 0) {
        Log::Info(std::string("audio: cannot open the audio device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

AudioDevice& AudioDevice::Instance() {
    static AudioDevice device;
    return device;
}

AudioDevice::AudioDevice() {
    if (!OpenMixer(nullptr)) {
        if (!OpenMixer("dummy")) {
            Log::Error("audio: not even the silent device opens; staying silent");
            return;
        }
        Log::Info("audio: no audio device; playing to a silent device");
    }
    Uint16 format = 0;
    Mix_QuerySpec(&frequency_, &format, &channels_);
    bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
    allocated_ = Mix_AllocateChannels(-1);
    for (int channel = allocated_ - 1; channel >= 0; --channel) freeChannels_.push_back(channel);
    open_ = true;
    Log::Info("audio: device open, " + std::to_string(frequency_) + " Hz, " + std::to_string(channels_) + " channels");
}

AudioDevice::~AudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioDevice::ClaimChannel() {
    if (!open_) return -1;
    if (freeChannels_.empty()) {
        const int added = allocated_;
        allocated_ = Mix_AllocateChannels(allocated_ + 1);
        return allocated_ > added ? added : -1;
    }
    const int channel = freeChannels_.back();
    freeChannels_.pop_back();
    return channel;
}

void AudioDevice::ReleaseChannel(int channel) {
    if (!open_ || channel < 0) return;
    Mix_HaltChannel(channel);
    freeChannels_.push_back(channel);
}

}  // namespace engine
