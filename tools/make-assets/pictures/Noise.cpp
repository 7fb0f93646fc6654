/*
 * Derives all randomness from one integer hash: grid points hash to gradient directions, these
 * blend into noise, and octaves of noise add up to fractals. Only a Sequence keeps state, so the
 * noise functions can run on several threads.
 */
#include "tools/make-assets/pictures/Noise.h"

#include <cmath>

namespace art {

std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// The casts make negative coordinates wrap in a defined way.
std::uint32_t Hash(int x, int y, std::uint32_t seed) {
    return Hash(static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ Hash(static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed));
}

float Hash01(int x, int y, std::uint32_t seed) {
    // A float holds 24 bits exactly, so the largest result stays just below 1.
    return static_cast<float>(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

namespace {

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float Gradient(int ix, int iy, std::uint32_t seed, float dx, float dy) {
    const float angle = Hash01(ix, iy, seed) * kTau;
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

}  // namespace

float Noise(float x, float y, std::uint32_t seed) {
    // Floor, unlike a cast, puts x = -0.25 in cell -1 with an offset of 0.75.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = Fade(dx);
    const float v = Fade(dy);
    const float n00 = Gradient(ix, iy, seed, dx, dy);
    const float n10 = Gradient(ix + 1, iy, seed, dx - 1.0f, dy);
    const float n01 = Gradient(ix, iy + 1, seed, dx, dy - 1.0f);
    const float n11 = Gradient(ix + 1, iy + 1, seed, dx - 1.0f, dy - 1.0f);
    // Unit gradients peak near 0.707, so this scales the result to about 1.
    return 1.4142f * Lerp(Lerp(n00, n10, u), Lerp(n01, n11, u), v);
}

float Fbm(float x, float y, std::uint32_t seed, int octaves) {
    float sum = 0.0f, amplitude = 0.5f, norm = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * Noise(x, y, seed + static_cast<std::uint32_t>(i) * 1013u);
        norm += amplitude;
        // Rotate each octave a little so the lattice never lines up.
        const float nx = 1.6f * x - 1.2f * y;
        // Together with nx this doubles the frequency and turns by about 37 degrees; nx is kept
        // apart because y still needs the old x.
        y = 1.2f * x + 1.6f * y;
        x = nx;
        amplitude *= 0.5f;
    }
    return sum / norm;
}

float RidgedFbm(float x, float y, std::uint32_t seed, int octaves) {
    float sum = 0.0f, amplitude = 0.5f, norm = 0.0f, weight = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        float n = 1.0f - std::abs(Noise(x, y, seed + static_cast<std::uint32_t>(i) * 7919u));
        n *= n * weight;
        // Low areas damp the next octave: 0.2 gives a weight of 0.3.
        weight = Clamp01(n * 1.5f);
        sum += amplitude * n;
        norm += amplitude;
        x *= 2.03f;
        y *= 2.03f;
        amplitude *= 0.5f;
    }
    return sum / norm;
}

float Sequence::Next() {
    state_ = Hash(state_ + 0x6D2B79F5u);
    return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

int Sequence::Int(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    // Rounding can lift the product to the full range, and the modulo keeps it below hiExclusive.
    return lo + static_cast<int>(Next() * static_cast<float>(hiExclusive - lo)) % (hiExclusive - lo);
}

}  // namespace art
