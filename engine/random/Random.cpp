/*
 * Produces repeatable numbers from four 32-bit words of state. InitState expands a seed into them,
 * and NextUInt advances them; both Range overloads and Value draw through it, so the order of
 * calls decides who gets which number.
 */
#include "engine/random/Random.h"

namespace engine {
namespace {

// bits must be from 1 to 31: at 0 the right shift by 32 would be undefined.
std::uint32_t RotateLeft(std::uint32_t value, int bits) {
    return (value << bits) | (value >> (32 - bits));
}

std::uint32_t SplitMix32(std::uint32_t& x) {
    x += 0x9E3779B9u;
    std::uint32_t z = x;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

}  // namespace

void Random::InitState(std::int32_t seed) {
    std::uint32_t x = static_cast<std::uint32_t>(seed);
    for (auto& word : state_) word = SplitMix32(x);
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t result = RotateLeft(state_[1] * 5u, 7) * 9u;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    // The difference can exceed 32 signed bits, hence the wider types. With a span of 6, a draw of
    // 0x80000000 gives offset 3.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
    // Multiply-shift maps 32 random bits onto the span without a modulo bias worth noticing.
    const std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float Random::Value() {
    // 24 random bits: every value is exact in a float and below 1.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    // Rounding can lift the sum to max itself, which the range excludes; min is returned then.
    const float value = min + (max - min) * Value();
    return value < max ? value : min;
}

}  // namespace engine
