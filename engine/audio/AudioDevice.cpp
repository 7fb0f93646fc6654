#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/io/Log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 1024;

}  // namespace

AudioDevice& AudioDevice::Instance() {
    static AudioDevice device;
    return device;
}

AudioDevice::AudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("audio: no audio subsystem, staying silent: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSamples) != 0) {
        Log::Info(std::string("audio: no audio device, staying silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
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
