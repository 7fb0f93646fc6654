#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct Mix_Chunk;

namespace engine {

// A sound decoded from WAV bytes into the mixer's format. Without an audio device the
// clip keeps only its length, so sources still know when it would have ended.
class AudioClip {
public:
    // Nothing (and an error line) when the bytes are not a readable WAV file.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const std::uint8_t> bytes);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    double lengthSeconds() const { return lengthSeconds_; }
    Mix_Chunk* chunk() const { return chunk_; }

private:
    AudioClip(std::string name, Mix_Chunk* chunk, double lengthSeconds);

    std::string name_;
    Mix_Chunk* chunk_ = nullptr;  // owned; null while silent
    double lengthSeconds_ = 0.0;
};

}  // namespace engine
