#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace art {

// 16-bit PCM, channels interleaved.
struct PcmClip {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;
};

// "music" (a seamless loop), "click", "move" or "win". Another name gives an empty
// clip and an error in the log.
PcmClip SynthesizeSound(std::string_view name);
// The clip as a RIFF WAVE file.
std::vector<std::uint8_t> EncodeWav(const PcmClip& clip);

// A quarter of the bytes for a download: every two frames averaged into one, the channels into one.
PcmClip HalfRateMono(const PcmClip& clip);

}  // namespace art
