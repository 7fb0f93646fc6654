/*
 * Creates sound clips from WAV data and hands them to SDL_mixer once the audio device has settled.
 * Each factory works out the length first, without needing the device, then stores the data and
 * tries chunk() or music() straight away. While the device is still opening these return null and
 * keep the data, so a later call tries again. The first call after it has settled uses the data up
 * whatever the outcome, so a failed load is logged once and not repeated.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <optional>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ByteSourceRWops.h"
#include "engine/audio/WavHeader.h"
#include "engine/io/Log.h"

namespace engine {
namespace {

// Only WAV data reaches the decoders: the mixer would try other formats too.
bool LooksLikeWav(std::span<const std::uint8_t> bytes) {
    // Compares four bytes without a bounds check, so the size test below has to come first. The
    // tags sit at bytes 0 to 3 and 8 to 11, hence the minimum of 12.
    const auto tag = [&](std::size_t at, const char* text) {
        return std::equal(text, text + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
    };
    return bytes.size() >= 12 && tag(0, "RIFF") && tag(8, "WAVE");
}

// SDL reads straight from this memory, so the bytes must outlive the returned reader. The cast to
// int holds because FromWav turns away anything larger than SDL_MAX_SINT32.
SDL_RWops* OpenBytes(std::span<const std::uint8_t> bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// Decodes with SDL's own WAV reader, which needs no open device, only to learn the length.
bool MeasureWav(std::span<const std::uint8_t> bytes, double& lengthSeconds) {
    SDL_AudioSpec audioFormat{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close the reader, on failure too, so there is nothing to free on
    // this return.
    if (SDL_LoadWAV_RW(OpenBytes(bytes), 1, &audioFormat, &samples, &length) == nullptr) return false;
    const int frameBytes = SDL_AUDIO_BITSIZE(audioFormat.format) / 8 * audioFormat.channels;
    // Length counts decoded bytes: 16-bit stereo has 16 / 8 * 2 = 4 bytes per frame, so 176400
    // bytes at 44100 Hz last 1 second. A zero frame size or rate gives length 0 instead of a
    // division by zero.
    lengthSeconds = frameBytes > 0 && audioFormat.freq > 0 ? static_cast<double>(length) / frameBytes / audioFormat.freq : 0.0;
    SDL_FreeWAV(samples);
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const std::uint8_t> bytes) {
    double lengthSeconds = 0.0;
    if (!LooksLikeWav(bytes) || bytes.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) {
        Log::Error("audio: clip \"" + name + "\" has no readable WAV data");
        return nullptr;
    }
    if (!MeasureWav(bytes, lengthSeconds)) {
        Log::Error("audio: clip \"" + name + "\" is not a readable WAV file: " + SDL_GetError());
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), lengthSeconds, false));
    // The clip takes its own copy, as the caller's span need not last until the device is open.
    clip->wav_.assign(bytes.begin(), bytes.end());
    clip->chunk();  // at once when the device is ready
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::StreamWav(std::string name, std::unique_ptr<ByteSource> wav) {
    std::string error = "it has no bytes";
    // A null source skips the header read, and the text set above becomes the logged reason.
    const std::optional<double> lengthSeconds = wav ? ReadWavLength(*wav, error) : std::nullopt;
    if (!lengthSeconds) {
        Log::Error("audio: clip \"" + name + "\" cannot be streamed: " + error);
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), *lengthSeconds, true));
    clip->stream_ = std::move(wav);
    clip->music();  // at once when the device is ready
    return clip;
}

AudioClip::AudioClip(std::string name, double lengthSeconds, bool streamed)
    : name_(std::move(name)), lengthSeconds_(lengthSeconds), streamed_(streamed) {}

AudioClip::~AudioClip() {
    // At most one of the two is set, since each factory fills only one kind of source. Both calls
    // stop the sound if it is still playing.
    if (chunk_ != nullptr) Mix_FreeChunk(chunk_);
    if (music_ != nullptr) Mix_FreeMusic(music_);
}

Mix_Chunk* AudioClip::chunk() {
    // Empty bytes mean a streamed clip or an attempt already made; the latter returns its result,
    // null if it failed.
    if (chunk_ != nullptr || wav_.empty()) return chunk_;
    const AudioDevice& device = AudioDevice::Instance();
    if (!device.isSettled()) return nullptr;
    if (device.isOpen()) {
        chunk_ = Mix_LoadWAV_RW(OpenBytes(wav_), 1);
        if (chunk_ == nullptr) Log::Error("audio: clip \"" + name_ + "\" cannot be mixed: " + Mix_GetError());
    }
    wav_ = {};  // the mixer has its copy, or there is no mixer
    return chunk_;
}

Mix_Music* AudioClip::music() {
    if (music_ != nullptr || stream_ == nullptr) return music_;
    const AudioDevice& device = AudioDevice::Instance();
    if (!device.isSettled()) return nullptr;
    if (device.isOpen()) {
        // The music owns its reader, and the reader the source, whether it opens or not.
        music_ = Mix_LoadMUSType_RW(OpenRWops(std::move(stream_)), MUS_WAV, 1);
        if (music_ == nullptr) Log::Error("audio: clip \"" + name_ + "\" cannot be streamed: " + Mix_GetError());
    }
    // Already empty after the move above; this drops the source when the device settled as silent.
    stream_.reset();
    return music_;
}

}  // namespace engine
