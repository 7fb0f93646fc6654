#include "core/TimeString.h"

#include <cstdio>

namespace core {

namespace {
// Beyond this the integer parts would not fit an int; a saved time that large (or
// negative, or not a number) is damaged and shows clamped rather than overflowing.
constexpr float kLongestTime = 2.0e9f;

float Clamped(float v) {
    if (!(v >= 0.0f)) return 0.0f;
    return v > kLongestTime ? kLongestTime : v;
}

}  // namespace

std::int64_t ClockTenths(float v) {
    v = Clamped(v);
    // In float on purpose: 3599.9f holds 3599.89990…, which the clock shows as .8.
    const int T = static_cast<int>(v);
    return static_cast<std::int64_t>(T) * 10 + static_cast<int>((v - static_cast<float>(T)) * 10.0f);
}

std::string ClockText(std::int64_t tenths) {
    if (tenths < 0) tenths = 0;
    const std::int64_t T = tenths / 10;
    const long long H = T / 3600;
    const int M = static_cast<int>(T % 3600 / 60);
    const int S = static_cast<int>(T % 60);
    const int t = static_cast<int>(tenths % 10);
    char text[48];
    if (H > 0) {
        std::snprintf(text, sizeof text, "%02lld:%02d:%02d.%d", H, M, S, t);
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d.%d", M, S, t);
    }
    return text;
}

std::string GetTimeStringFromValue(float v, bool isHMS) {
    if (!isHMS) return ClockText(ClockTenths(v));
    const int T = static_cast<int>(Clamped(v));
    char text[48];
    std::snprintf(text, sizeof text, "%dh%02dm%02ds", T / 3600, T % 3600 / 60, T % 60);
    return text;
}

}  // namespace core
