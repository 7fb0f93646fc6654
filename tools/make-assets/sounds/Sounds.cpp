/*
 * Turns a sound's name into 16-bit samples, shrinks such a clip for a smaller file, and packs a
 * clip into WAVE bytes. The functions share no state, and HalfRateMono returns an ordinary clip
 * that EncodeWav can take. Rate and channel count travel inside the clip, and the WAVE header is
 * filled from them.
 */
#include "tools/make-assets/sounds/Sounds.h"

#include <algorithm>
#include <string>

#include "engine/io/Log.h"
#include "tools/make-assets/sounds/Effects.h"

namespace art {

PcmClip SynthesizeSound(std::string_view name) {
    if (name == "music") return SynthesizeMusic();
    if (name == "click") return SynthesizeClick();
    if (name == "move") return SynthesizeMove();
    if (name == "win") return SynthesizeWin();
    engine::Log::Error("no sound is named \"" + std::string(name) + "\"");
    return {};
}

PcmClip HalfRateMono(const PcmClip& clip) {
    PcmClip out;
    out.sampleRate = clip.sampleRate / 2;
    out.channels = 1;
    // At least 1, so a clip with no channels cannot cause a division by zero.
    const std::size_t channels = static_cast<std::size_t>(std::max(clip.channels, 1));
    const std::size_t frames = clip.samples.size() / channels;
    out.samples.reserve(frames / 2);
    // Needs a whole pair of frames, so an odd last one is dropped: 5 frames give 2.
    for (std::size_t frame = 0; frame + 1 < frames; frame += 2) {
        int sum = 0;
        // In stereo, frame 2 covers indices 4 to 7: four values, whose sum is then divided by 4.
        for (std::size_t i = frame * channels; i < (frame + 2) * channels; ++i) sum += clip.samples[i];
        out.samples.push_back(static_cast<std::int16_t>(sum / static_cast<int>(2 * channels)));
    }
    return out;
}

std::vector<std::uint8_t> EncodeWav(const PcmClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(clip.channels);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    auto text = [&](const char* four) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(four[i]));
    };
    // Low byte first, as RIFF requires, whatever the byte order of the host.
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v & 0xFFFF));
        u16(static_cast<std::uint16_t>(v >> 16));
    };
    text("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(channels);
    u32(rate);
    u32(rate * channels * 2u);
    u16(static_cast<std::uint16_t>(channels * 2u));
    u16(16);
    text("data");
    u32(dataBytes);
    for (std::int16_t s : clip.samples) u16(static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace art
