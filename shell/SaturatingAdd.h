#pragma once

#include <algorithm>
#include <limits>

// Counts come from files anyone can edit; adding to one near the top of its range
// must stop there instead of overflowing.
inline int SaturatingAdd(int value, int amount) {
    const long long sum = static_cast<long long>(value) + amount;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
