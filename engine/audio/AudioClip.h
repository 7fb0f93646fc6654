#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// A sound from WAV bytes. The mixer's copy is made once the audio device is open; until
// then the clip keeps its bytes, and without a device it keeps only its length, so
// sources still know when it would have ended.
class AudioClip {
public:
    // Nothing (and an error line) when the bytes are not a readable WAV file.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const std::uint8_t> bytes);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    double lengthSeconds() const { return lengthSeconds_; }
    // The mixer's copy, made on the first call after the device opened; null until then
    // and when the device stays silent.
    Mix_Chunk* chunk();

private:
    AudioClip(std::string name, std::vector<std::uint8_t> wav, double lengthSeconds);

    std::string name_;
    std::vector<std::uint8_t> wav_;  // until the mixer has its copy
    Mix_Chunk* chunk_ = nullptr;     // owned
    double lengthSeconds_ = 0.0;
};

}  // namespace engine
