/*
 * Builds a complete WAV file in memory, so the audio tests need no sound files. The sizes in the
 * header are computed from the frame count and must agree with the samples written after it.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// A mono 16-bit WAV file of a soft tone lasting `seconds`.
inline std::vector<std::uint8_t> MakeWav(double seconds, int sampleRate = 22050) {
    const auto frames = static_cast<std::uint32_t>(seconds * sampleRate);
    std::vector<std::uint8_t> bytes;
    // WAV numbers are little-endian, so the lowest byte goes first.
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    const auto tag = [&](const char* text) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(text[i]));
    };
    tag("RIFF");
    // This size leaves out the first 8 bytes of the file. Half a second gives 11025 frames, 22050
    // data bytes and a value of 22086.
    put(36 + frames * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(static_cast<std::uint32_t>(sampleRate), 4);
    put(static_cast<std::uint32_t>(sampleRate) * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double sample = 3000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / sampleRate);
        // Going through the signed type keeps the bit pattern of negative samples: -1 becomes
        // 0xFFFF.
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(sample)), 2);
    }
    return bytes;
}
