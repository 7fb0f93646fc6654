#include "tools/make-assets/sounds/Effects.h"

#include <cmath>

#include "tools/make-assets/sounds/Synth.h"

// The short sounds: kept soft and well below full scale, so they sit under the music.
namespace art {

using namespace synth;

PcmClip SynthesizeClick() {
    std::vector<float> out(static_cast<std::size_t>(0.06f * kRate));
    Noise noise(7u);
    BandPass tick;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float body = 0.6f * std::sin(kTau * 2100.0f * t) * std::exp(-t / 0.006f) +
                           0.2f * std::sin(kTau * 3300.0f * t) * std::exp(-t / 0.003f);
        const float snap = 0.5f * tick.Process(noise.Next(), 5200.0f, 1.5f) * std::exp(-t / 0.0015f);
        out[i] = (body + snap) * std::min(t / 0.0005f, 1.0f);
    }
    return ToPcm(out, 1, 0.32f);
}

PcmClip SynthesizeMove() {
    std::vector<float> out(static_cast<std::size_t>(0.34f * kRate));
    Noise noise(11u), grain(13u);
    BandPass slide, body;
    float roughness = 0.0f;
    float smooth = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Wood sliding on wood: filtered noise whose pitch falls as the line slows.
        const float centre = 1500.0f - 900.0f * std::min(t / 0.22f, 1.0f);
        const float envelope = std::min(t / 0.025f, 1.0f) * std::exp(-t / 0.09f) * (t < 0.24f ? 1.0f : std::exp(-(t - 0.24f) / 0.02f));
        roughness += 0.02f * (std::abs(grain.Next()) - roughness);
        const float hiss = slide.Process(noise.Next(), centre, 2.2f) + 0.4f * body.Process(noise.Next(), centre * 0.5f, 1.2f);
        // A gentle low-pass takes the hiss off, so it sounds like wood rather than sand.
        smooth += 0.3f * (hiss * envelope * (0.6f + 0.8f * roughness) - smooth);
        out[i] = smooth;
    }
    // A soft knock as the line settles.
    AddStruck(out, 1, static_cast<std::int64_t>(0.19f * kRate), 310.0f, 0.9f, 0.0f,
              {{1.0f, 1.0f, 0.03f}, {2.32f, 0.45f, 0.018f}, {4.08f, 0.2f, 0.01f}}, 0.001f, false);
    return ToPcm(out, 1, 0.38f);
}

PcmClip SynthesizeWin() {
    const float seconds = 2.2f;
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
    const std::vector<Partial> bell{{1.0f, 1.0f, 0.8f}, {2.0f, 0.35f, 0.45f}, {2.76f, 0.22f, 0.3f}, {5.4f, 0.08f, 0.14f}, {8.93f, 0.03f, 0.07f}};
    const int notes[3] = {86, 90, 93};  // D, F sharp and A: a bright major triad
    for (int k = 0; k < 3; ++k) {
        const auto start = static_cast<std::int64_t>(0.13f * static_cast<float>(k) * kRate);
        AddStruck(out, 1, start, NoteHz(notes[k]), 0.8f, 0.0f, bell, 0.002f, false);
        AddStruck(out, 1, start, NoteHz(notes[k] - 12), 0.25f, 0.0f, bell, 0.004f, false);
    }
    // Fade the tail to silence before the clip ends.
    const std::size_t fade = static_cast<std::size_t>(0.4f * kRate);
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(fade - i) / static_cast<float>(fade);
        out[out.size() - fade + i] *= g * g;
    }
    return ToPcm(out, 1, 0.5f);
}

}  // namespace art
