/*
 * Builds tones by summing decaying sine partials, supplies noise and a filter for rougher sounds,
 * and converts the finished mix to 16-bit samples. AddStruck adds to its buffer instead of
 * overwriting it, so tones can overlap before ToPcm scales the whole mix at once. Noise and
 * BandPass carry state from one sample to the next, so samples must be processed in order, with a
 * separate filter for each signal.
 */
#include "tools/make-assets/sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace art::synth {

float NoteHz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

float Noise::Next() {
    // A zero state would stay zero in these shifts; the constructor's odd seed rules that out.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly: 0 gives -1 and 8388608 gives 0.
    return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float BandPass::Process(float in, float hz, float q) {
    // The cap at 8820 Hz holds f to about 1.18, since this filter can become unstable at higher
    // values.
    const float f = 2.0f * std::sin(3.14159265f * std::min(hz, kRate * 0.2f) / static_cast<float>(kRate));
    const float high = in - low_ - band_ / q;
    band_ += f * high;
    // Uses the band value just updated; the old one would weaken the filter's stability.
    low_ += f * band_;
    return band_;
}

void AddStruck(std::vector<float>& out, int channels, std::int64_t start, float hz, float gain, float pan,
               const std::vector<Partial>& partials, float attack, bool wrap) {
    const auto frames = static_cast<std::int64_t>(out.size()) / channels;
    float longest = 0.0f;
    for (const Partial& p : partials) longest = std::max(longest, p.decay);
    // Seven time constants: the tail is below 0.1 % of its start.
    const auto length = static_cast<std::int64_t>((attack + longest * 7.0f) * kRate);
    // Equal-power panning: the squares of both gains sum to 1, so pan 0 gives 0.707 a side. Pan
    // must stay within -1 to 1.
    const float left = std::sqrt(0.5f * (1.0f - pan));
    const float right = std::sqrt(0.5f * (1.0f + pan));
    const float attackSamples = std::max(attack * kRate, 1.0f);
    // Each partial is a phasor turned a fixed angle per sample and shrunk by a fixed
    // factor: the same tone as sin() and exp() per sample, at a fraction of the cost.
    struct Voice {
        // Double, because rounding errors build up over many thousands of turns.
        double re, im, turnRe, turnIm, shrink;
        float level;
    };
    std::vector<Voice> voices;
    for (const Partial& p : partials) {
        if (hz * p.ratio > kRate * 0.45f) continue;  // keep clear of aliasing
        const double step = static_cast<double>(kTau) * hz * p.ratio / kRate;
        voices.push_back({1.0, 0.0, std::cos(step), std::sin(step), std::exp(-1.0 / (static_cast<double>(p.decay) * kRate)), p.level});
    }
    for (std::int64_t i = 0; i < length; ++i) {
        std::int64_t at = start + i;
        if (at >= frames) {
            if (!wrap) break;
            // A remainder, not one subtraction, since a long tail may circle a short buffer more
            // than once.
            at %= frames;
        }
        float v = 0.0f;
        for (Voice& voice : voices) {
            // The imaginary part is the sine, so the tone starts at zero without a click.
            v += voice.level * static_cast<float>(voice.im);
            const double re = voice.re * voice.turnRe - voice.im * voice.turnIm;
            const double im = voice.re * voice.turnIm + voice.im * voice.turnRe;
            voice.re = re * voice.shrink;
            voice.im = im * voice.shrink;
        }
        v *= gain * std::min(static_cast<float>(i) / attackSamples, 1.0f);
        if (channels == 1) {
            out[static_cast<std::size_t>(at)] += v;
        } else {
            out[static_cast<std::size_t>(at * 2)] += v * left;
            out[static_cast<std::size_t>(at * 2 + 1)] += v * right;
        }
    }
}

PcmClip ToPcm(const std::vector<float>& samples, int channels, float peak) {
    // The tiny floor keeps a silent buffer from dividing by zero.
    float highest = 1e-9f;
    for (float s : samples) highest = std::max(highest, std::abs(s));
    const float scale = peak / highest;
    PcmClip clip;
    clip.sampleRate = kRate;
    clip.channels = channels;
    clip.samples.reserve(samples.size());
    for (float s : samples) clip.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s * scale, -1.0f, 1.0f) * 32767.0f)));
    return clip;
}

}  // namespace art::synth
