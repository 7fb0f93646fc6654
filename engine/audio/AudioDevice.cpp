#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#ifdef VEROTILE_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <string>

#include "engine/io/Log.h"
#include "engine/sdl/SdlSetupLock.h"
#include "engine/tasks/BackgroundJob.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 1024;
// Nobody hears the silent device: it mixes one channel at a low rate, a tenth of the work
// and of the decoded clips' memory, in long buffers, so that its thread wakes a few times a
// second rather than forty. Clips still last as long as they would aloud.
constexpr int kSilentFrequency = 8000;
constexpr int kSilentChunkSamples = 2048;

#ifdef VEROTILE_HAVE_ALSA
// The ALSA library prints its own lines for every failed look-up (eight of them on a machine
// without a sound card); SDL's error says what matters, in one line of ours.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

// SDL picks its sample converters on the first conversion it builds, without a lock, and
// clips are decoded on several workers at once: the loser of that race finds no converter
// ("No conversion from source format to float available"). Picked here, once, before any
// clip can be decoded.
void ChooseSampleConverters() {
    SDL_AudioCVT conversion;
    SDL_BuildAudioCVT(&conversion, AUDIO_S16SYS, 2, kFrequency / 2, AUDIO_F32SYS, 2, kFrequency);
}

std::optional<MixerFormat> FormatOfOpenMixer() {
    ChooseSampleConverters();
    MixerFormat format;
    Uint16 sampleFormat = 0;
    Mix_QuerySpec(&format.frequency, &sampleFormat, &format.channels);
    format.bytesPerSample = SDL_AUDIO_BITSIZE(sampleFormat) / 8;
    format.channelCount = Mix_AllocateChannels(-1);
    return format;
}

// SDL keeps per-thread data (its error text) that it frees itself only on its own threads.
struct SdlThreadData {
    SdlThreadData() = default;
    SdlThreadData(const SdlThreadData&) = delete;
    SdlThreadData& operator=(const SdlThreadData&) = delete;
    ~SdlThreadData() { SDL_TLSCleanup(); }
};

// The system's audio, on the device's worker thread; without a usable device the mixer
// plays to SDL's silent dummy device, so clips still start, run their length and stop as
// they would aloud.
std::optional<MixerFormat> OpenMixer() {
    const SdlThreadData threadData;
#ifdef VEROTILE_HAVE_ALSA
    snd_lib_error_set_handler(QuietAlsa);
#endif
    std::lock_guard lock(SdlSetupLock());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("audio: no audio subsystem: ") + SDL_GetError());
        return std::nullopt;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSamples) == 0) {
        const auto format = FormatOfOpenMixer();
        Log::Info("audio: device open, " + std::to_string(format->frequency) + " Hz, " +
                  std::to_string(format->channels) + " channels");
        return format;
    }
    const std::string reason = Mix_GetError();
    // The driver changes under the initialised subsystem, no environment change needed.
    if (SDL_AudioInit("dummy") == 0 && Mix_OpenAudio(kSilentFrequency, AUDIO_S16SYS, 1, kSilentChunkSamples) == 0) {
        Log::Info("audio: no audio device (" + reason + "); playing to a silent device");
        return FormatOfOpenMixer();
    }
    Log::Error("audio: no audio device (" + reason + ") and not even the silent one opens; staying silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::nullopt;
}

// At the process's end the mixer only falls silent: closing the device waits for its
// thread to wake, up to a whole buffer (the silent device's lasts 256 ms), and the process's
// exit ends that thread anyway.
void SilenceMixer() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
}

}  // namespace

AudioDevice& AudioDevice::Instance() {
    static AudioDevice device(OpenMixer, SilenceMixer);
    return device;
}

AudioDevice::AudioDevice(Opener open, std::function<void()> close) : close_(std::move(close)) {
    // Logged before the worker starts, so that the log is made first and outlives a device
    // whose worker is still opening, and logging, when the process ends.
    Log::Debug("audio: opening the device");
    auto run = [this, open = std::move(open)] {
        const std::optional<MixerFormat> format = open();
        if (format) {
            format_ = *format;
            for (int channel = format_.channelCount - 1; channel >= 0; --channel) freeChannels_.push_back(channel);
        }
        {
            std::lock_guard lock(settledMutex_);
            state_.store(format ? State::Open : State::Silent, std::memory_order_release);
        }
        settled_.notify_all();
    };
    // A browser opens its audio at once (it starts playing on the first touch) and has no threads.
    if constexpr (kHasWorkerThreads) {
        worker_ = std::thread(std::move(run));
    } else {
        run();
    }
}

AudioDevice::~AudioDevice() {
    if (worker_.joinable()) worker_.join();
    if (isOpen() && close_) close_();
}

bool AudioDevice::WaitUntilSettled() {
    std::unique_lock lock(settledMutex_);
    settled_.wait(lock, [this] { return isSettled(); });
    return isOpen();
}

int AudioDevice::ClaimChannel() {
    if (!isOpen()) return -1;
    if (freeChannels_.empty()) {
        const int added = format_.channelCount;
        format_.channelCount = Mix_AllocateChannels(format_.channelCount + 1);
        return format_.channelCount > added ? added : -1;
    }
    const int channel = freeChannels_.back();
    freeChannels_.pop_back();
    return channel;
}

void AudioDevice::ReleaseChannel(int channel) {
    if (!isOpen() || channel < 0) return;
    Mix_HaltChannel(channel);
    freeChannels_.push_back(channel);
}

bool AudioDevice::ClaimStream(const void* owner) {
    if (!isOpen()) return false;
    streamOwner_ = owner;
    return true;
}

void AudioDevice::ReleaseStream(const void* owner) {
    if (!HoldsStream(owner)) return;
    Mix_HaltMusic();
    streamOwner_ = nullptr;
}

}  // namespace engine
