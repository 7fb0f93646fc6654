#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/BundleFormat.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;  // as SDL_mixer.h declares it

namespace engine {

// A sound from WAV bytes, in one of two forms. A decoded clip is the mixer's copy of the
// whole sound, made once the audio device is open; until then the clip keeps its bytes.
// A streamed clip is read from its source as it plays and costs only the mixer's buffers;
// it plays on the mixer's one music stream, so only one streamed clip is heard at a time
// and starting another stops it. Without a device either keeps only its length, so sources
// still know when it would have ended.
class AudioClip {
public:
    // Nothing (and an error line) when the bytes are not a readable WAV file.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const std::uint8_t> bytes);
    // Reads only the WAV header now; nothing (and an error line) when it is damaged. The
    // source is read on the mixer's thread while the clip plays.
    static std::shared_ptr<AudioClip> StreamWav(std::string name, std::unique_ptr<ByteSource> wav);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    double lengthSeconds() const { return lengthSeconds_; }
    bool isStreamed() const { return streamed_; }
    // The mixer's form of the clip, made on the first call after the device opened; null
    // until then, when the device stays silent, and for the other form.
    Mix_Chunk* chunk();
    Mix_Music* music();

private:
    AudioClip(std::string name, double lengthSeconds, bool streamed);

    std::string name_;
    double lengthSeconds_ = 0.0;
    bool streamed_ = false;
    // Until the mixer has them.
    std::vector<std::uint8_t> wav_;
    std::unique_ptr<ByteSource> stream_;
    // Owned.
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
};

}  // namespace engine
