#pragma once

#include <array>
#include <cstdint>

namespace engine {

// The engine's seedable generator. The algorithm (xoshiro128** seeded through
// splitmix32) and the range mapping are fixed here, so a seed gives the same
// numbers on every platform and compiler.
class Random {
public:
    Random() { InitState(0); }
    explicit Random(std::int32_t seed) { InitState(seed); }

    void InitState(std::int32_t seed);

    // An integer in [min, max); a range with max <= min gives min.
    std::int32_t Range(std::int32_t min, std::int32_t max);
    // A float in [min, max); a range with max <= min gives min.
    float Range(float min, float max);
    // A float in [0, 1).
    float Value();

    std::uint32_t NextUInt();

private:
    std::array<std::uint32_t, 4> state_{};
};

}  // namespace engine
