/*
 * Synthesizes the game's sounds and measures the samples, since no one listens during a test. One
 * table of limits serves both the loudness and the WAV test. The music gets a further test of its
 * loop point, where the last frame is followed by the first, and the rest cover repeatability and
 * unknown names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/io/Log.h"
#include "tools/make-assets/sounds/Sounds.h"

namespace {

struct Expected {
    const char* name;
    int channels;
    double minSeconds;
    double maxSeconds;
    double maxPeak;  // of full scale
};

constexpr Expected kSounds[] = {
    {"music", 2, 30.0, 90.0, 0.9},
    {"click", 1, 0.01, 0.15, 0.5},
    {"move", 1, 0.1, 0.6, 0.5},
    {"win", 1, 0.5, 3.0, 0.6},
};

// Level of samples from up to but not including to, as a share of full scale. The bounds count
// single samples, not frames, and to must be greater than from, or the division has no meaning.
double Rms(const art::PcmClip& clip, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(clip.samples[i]) * clip.samples[i];
    return std::sqrt(sum / static_cast<double>(to - from)) / 32768.0;
}

TEST(Sounds, EachIsAudibleSoftAndOfItsLength) {
    for (const Expected& e : kSounds) {
        const art::PcmClip clip = art::SynthesizeSound(e.name);
        ASSERT_FALSE(clip.samples.empty()) << e.name;
        EXPECT_EQ(clip.sampleRate, 44100) << e.name;
        EXPECT_EQ(clip.channels, e.channels) << e.name;
        // Stereo samples are interleaved, so 30 seconds of music are 30 * 44100 * 2 = 2646000
        // samples.
        const double seconds = static_cast<double>(clip.samples.size()) / clip.channels / clip.sampleRate;
        EXPECT_GE(seconds, e.minSeconds) << e.name;
        EXPECT_LE(seconds, e.maxSeconds) << e.name;
        int peak = 0;
        // As an int, -32768 has the magnitude 32768, which a 16-bit sample cannot hold.
        for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LE(peak / 32768.0, e.maxPeak) << e.name << " is too loud or clips";
        EXPECT_GT(Rms(clip, 0, clip.samples.size()), 0.02) << e.name << " is nearly silent";
    }
}

// The music loops: its end must flow into its start with no click and no drop.
TEST(Sounds, MusicLoopsWithoutASeam) {
    const art::PcmClip music = art::SynthesizeSound("music");
    const std::size_t frames = music.samples.size() / 2;
    int largestStep = 0;
    // Two samples back is the same channel one frame earlier. The largest such step is the measure
    // for the seam, so the limit adapts to how lively the music is.
    for (std::size_t i = 2; i < music.samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(music.samples[i] - music.samples[i - 2]));
    }
    for (std::size_t channel = 0; channel < 2; ++channel) {
        const int seam = std::abs(music.samples[channel] - music.samples[(frames - 1) * 2 + channel]);
        EXPECT_LE(seam, largestStep / 4) << "channel " << channel;
    }
    // The millisecond either side of the loop point has the same level...
    const std::size_t ms = 44100 / 1000 * 2;
    const double head = Rms(music, 0, ms);
    const double tail = Rms(music, music.samples.size() - ms, music.samples.size());
    // 3 dB either way allows a ratio between about 0.71 and 1.41.
    EXPECT_LT(std::abs(20.0 * std::log10(head / tail)), 3.0) << "the level jumps at the loop point";
    // ...and the end still sounds: no fade-out that would make the loop pause.
    const double whole = Rms(music, 0, music.samples.size());
    // About the last tenth of a second must keep a fifth of the overall level.
    EXPECT_GT(Rms(music, music.samples.size() - 100 * ms, music.samples.size()), whole * 0.2);
}

TEST(Sounds, SameEveryTime) {
    EXPECT_EQ(art::SynthesizeSound("win").samples, art::SynthesizeSound("win").samples);
    EXPECT_EQ(art::SynthesizeSound("move").samples, art::SynthesizeSound("move").samples);
}

TEST(Sounds, UnknownNameGivesNothingAndSaysSo) {
    engine::Log::Clear();
    EXPECT_TRUE(art::SynthesizeSound("fanfare").samples.empty());
    EXPECT_TRUE(engine::Log::ContainsError("fanfare"));
}

TEST(Sounds, WavFilesReadBackWithTheirLength) {
    for (const Expected& e : kSounds) {
        const art::PcmClip clip = art::SynthesizeSound(e.name);
        const auto wav = art::EncodeWav(clip);
        // 44 bytes of header, then two bytes per sample.
        ASSERT_EQ(wav.size(), 44 + clip.samples.size() * 2) << e.name;
        EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
        const auto decoded = engine::AudioClip::FromWav(e.name, wav);
        ASSERT_NE(decoded, nullptr) << e.name;
        EXPECT_NEAR(decoded->lengthSeconds(), static_cast<double>(clip.samples.size()) / clip.channels / clip.sampleRate, 0.01)
            << e.name;
    }
}

}  // namespace
