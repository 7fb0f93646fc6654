#include <algorithm>
#include <array>
#include <cmath>

#include "tools/make-assets/sounds/Effects.h"
#include "tools/make-assets/sounds/Synth.h"

// The music: a calm piece in D major, twelve bars at 72 beats a minute (40 s). Every
// note and the reverb are rendered around a ring buffer, so the tails of the last
// bar sound into the first one and the loop has no seam.
namespace art {

using namespace synth;

namespace {

constexpr int kBeat = kRate * 60 / 72;  // 36750 samples, exact
constexpr int kBar = kBeat * 4;
constexpr int kEighth = kBeat / 2;

struct Chord {
    int bass;
    std::array<int, 4> pad;
};

constexpr Chord kD{38, {54, 57, 61, 62}};
constexpr Chord kBm7{35, {54, 57, 59, 62}};
constexpr Chord kGmaj7{43, {54, 55, 59, 62}};
constexpr Chord kA{45, {52, 57, 61, 64}};
constexpr Chord kFsm7{42, {54, 57, 61, 64}};
constexpr Chord kEm7{40, {52, 55, 59, 62}};
// The last bar's A leads back to the first bar's D.
constexpr std::array<Chord, 12> kProgression{kD, kBm7, kGmaj7, kA, kD, kFsm7, kGmaj7, kA, kBm7, kGmaj7, kEm7, kA};

// Eighth-note positions of the melody in each bar.
constexpr std::array<std::array<int, 6>, 12> kRhythm{{
    {0, 3, 4, 6, -1, -1}, {0, 2, 3, 6, -1, -1}, {0, 4, 5, -1, -1, -1}, {1, 2, 4, 6, -1, -1},
    {0, 3, 4, 6, -1, -1}, {0, 2, 4, 5, 6, -1}, {0, 4, 6, -1, -1, -1}, {2, 3, 4, -1, -1, -1},
    {0, 2, 3, 6, -1, -1}, {0, 3, 4, 6, -1, -1}, {0, 2, 4, 6, -1, -1}, {0, 4, -1, -1, -1, -1},
}};

constexpr std::array<int, 11> kPentatonic{69, 71, 74, 76, 78, 81, 83, 86, 88, 90, 93};  // A B D E F#, from A4

class Choice {
public:
    int Next(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 16) % static_cast<std::uint32_t>(n));
    }

private:
    std::uint32_t state_ = 20261223u;
};

bool InChord(int midi, const Chord& chord) {
    for (int note : chord.pad) {
        if ((midi - note) % 12 == 0) return true;
    }
    return (midi - chord.bass) % 12 == 0;
}

// A one-pole low-pass comb and an all-pass: the parts of a small room reverb.
class Comb {
public:
    explicit Comb(int delay) : buffer_(static_cast<std::size_t>(delay)) {}
    float Process(float in) {
        const float out = buffer_[index_];
        store_ = out * 0.8f + store_ * 0.2f;
        buffer_[index_] = in + store_ * 0.8f;
        index_ = (index_ + 1) % buffer_.size();
        return out;
    }

private:
    std::vector<float> buffer_;
    std::size_t index_ = 0;
    float store_ = 0.0f;
};

class AllPass {
public:
    explicit AllPass(int delay) : buffer_(static_cast<std::size_t>(delay)) {}
    float Process(float in) {
        const float delayed = buffer_[index_];
        const float out = delayed - in;
        buffer_[index_] = in + delayed * 0.5f;
        index_ = (index_ + 1) % buffer_.size();
        return out;
    }

private:
    std::vector<float> buffer_;
    std::size_t index_ = 0;
};

void AddReverb(std::vector<float>& stereo, float wet) {
    const std::size_t frames = stereo.size() / 2;
    std::vector<float> result(stereo.size());
    for (int channel = 0; channel < 2; ++channel) {
        const int spread = channel * 23;
        std::array<Comb, 4> combs{Comb(1116 + spread), Comb(1188 + spread), Comb(1277 + spread), Comb(1356 + spread)};
        std::array<AllPass, 2> allPasses{AllPass(556 + spread), AllPass(441 + spread)};
        // Two turns around the loop: the first fills the reverb, the second is kept,
        // so the end's echoes are already present at the start.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < frames; ++i) {
                const float dry = stereo[i * 2 + static_cast<std::size_t>(channel)];
                float sum = 0.0f;
                for (Comb& comb : combs) sum += comb.Process(dry * 0.25f);
                for (AllPass& allPass : allPasses) sum = allPass.Process(sum);
                if (pass == 1) result[i * 2 + static_cast<std::size_t>(channel)] = dry + sum * wet;
            }
        }
    }
    stereo.swap(result);
}

}  // namespace

PcmClip SynthesizeMusic() {
    const std::int64_t frames = static_cast<std::int64_t>(kBar) * static_cast<std::int64_t>(kProgression.size());
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    const std::vector<Partial> pad{{1.0f, 1.0f, 2.6f}, {2.0f, 0.35f, 1.6f}, {3.0f, 0.12f, 1.0f}};
    const std::vector<Partial> bass{{1.0f, 1.0f, 1.1f}, {2.0f, 0.3f, 0.5f}, {3.0f, 0.08f, 0.3f}};
    const std::vector<Partial> keys{{1.0f, 1.0f, 1.0f}, {2.0f, 0.3f, 0.45f}, {3.0f, 0.12f, 0.22f}, {4.1f, 0.04f, 0.1f}};
    const std::vector<Partial> bell{{1.0f, 1.0f, 0.6f}, {2.76f, 0.18f, 0.25f}, {5.4f, 0.05f, 0.1f}};
    Choice choice;
    std::size_t melody = 4;  // index into the pentatonic notes, starting on F sharp
    for (std::size_t bar = 0; bar < kProgression.size(); ++bar) {
        const Chord& chord = kProgression[bar];
        const std::int64_t barStart = static_cast<std::int64_t>(bar) * kBar;
        for (std::size_t k = 0; k < chord.pad.size(); ++k) {
            const float pan = -0.5f + static_cast<float>(k) / 3.0f;
            AddStruck(out, 2, barStart, NoteHz(chord.pad[k]), 0.07f, pan, pad, 0.7f, true);
        }
        AddStruck(out, 2, barStart, NoteHz(chord.bass), 0.32f, 0.0f, bass, 0.02f, true);
        AddStruck(out, 2, barStart + 2 * kBeat + kEighth, NoteHz(chord.bass + 12), 0.14f, 0.0f, bass, 0.02f, true);
        // A quiet broken chord in eighths, an octave above the pad.
        for (int e = 0; e < 8; ++e) {
            const int note = chord.pad[static_cast<std::size_t>((e * 3 + static_cast<int>(bar)) % 4)] + 12;
            AddStruck(out, 2, barStart + e * kEighth, NoteHz(note), e % 2 == 0 ? 0.05f : 0.035f, e % 2 == 0 ? -0.4f : 0.4f, bell,
                      0.003f, true);
        }
        for (int position : kRhythm[bar]) {
            if (position < 0) continue;
            const bool strong = position % 4 == 0;
            if (strong) {
                // Land on the nearest chord tone.
                std::size_t best = melody;
                int bestDistance = 99;
                for (std::size_t n = 0; n < kPentatonic.size(); ++n) {
                    const int distance = std::abs(static_cast<int>(n) - static_cast<int>(melody));
                    if (InChord(kPentatonic[n], chord) && distance < bestDistance) {
                        best = n;
                        bestDistance = distance;
                    }
                }
                melody = best;
            } else {
                const int step = choice.Next(5) - 2;
                melody = static_cast<std::size_t>(std::clamp(static_cast<int>(melody) + (step == 0 ? 1 : step), 1, 8));
            }
            const bool phraseEnd = bar + 1 == kProgression.size() && position == 4;
            const int note = phraseEnd ? 81 : kPentatonic[melody];  // the loop's last note is A, leading home
            AddStruck(out, 2, barStart + position * kEighth, NoteHz(note), strong ? 0.3f : 0.24f, 0.1f, keys, 0.004f, true);
        }
    }
    AddReverb(out, 0.5f);
    return ToPcm(out, 2, 0.7f);
}

}  // namespace art
