#pragma once

#include <cstdint>
#include <vector>

#include "tools/make-assets/sounds/Sounds.h"

// Building blocks of the synthesised sounds, on float sample buffers.
namespace art::synth {

constexpr int kRate = 44100;
constexpr float kTau = 6.28318530718f;

// Equal-tempered pitch: MIDI note 69 is A4 at 440 Hz.
float NoteHz(int midi);

// Deterministic white noise in -1..1.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed | 1u) {}
    float Next();

private:
    std::uint32_t state_;
};

// A resonant band-pass (state-variable) filter.
class BandPass {
public:
    float Process(float in, float hz, float q);

private:
    float low_ = 0.0f;
    float band_ = 0.0f;
};

// A partial of a struck or plucked tone: frequency ratio, level and decay time.
struct Partial {
    float ratio;
    float level;
    float decay;  // seconds to fall by 1/e
};

// Adds a tone of decaying partials into `out` from `start` samples on, wrapping
// around the end of the buffer when `wrap` is set (for loops).
void AddStruck(std::vector<float>& out, int channels, std::int64_t start, float hz, float gain, float pan,
               const std::vector<Partial>& partials, float attack, bool wrap);

// Scales to the given peak and converts to 16-bit PCM.
PcmClip ToPcm(const std::vector<float>& samples, int channels, float peak);

}  // namespace art::synth
