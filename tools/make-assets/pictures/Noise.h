#pragma once

#include <cstdint>

#include "tools/make-assets/pictures/Paint.h"

// Deterministic hashing and gradient noise: the same seed gives the same picture
// on every run and every machine, independent of any library's random engine.
namespace art {

std::uint32_t Hash(std::uint32_t x);
std::uint32_t Hash(int x, int y, std::uint32_t seed);
// Uniform in [0, 1).
float Hash01(int x, int y, std::uint32_t seed);

// Gradient noise in about -1..1, smooth (quintic fade).
float Noise(float x, float y, std::uint32_t seed);
// Fractal sum of octaves, normalised to about -1..1.
float Fbm(float x, float y, std::uint32_t seed, int octaves = 5);
// Sharp-crested ridges in 0..1, as mountain skylines have.
float RidgedFbm(float x, float y, std::uint32_t seed, int octaves = 5);

// A sequence of uniform numbers from a seed, for placing shapes.
class Sequence {
public:
    explicit Sequence(std::uint32_t seed) : state_(Hash(seed ^ 0x9E3779B9u)) {}
    float Next();  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
    int Int(int lo, int hiExclusive);

private:
    std::uint32_t state_;
};

}  // namespace art
