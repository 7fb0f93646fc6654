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

int TenthsDigit(float v, int wholeSeconds) { return static_cast<int>((v - static_cast<float>(wholeSeconds)) * 10.0f); }

}  // namespace

std::int64_t ClockTenths(float v) {
    v = Clamped(v);
    const int T = static_cast<int>(v);
    return static_cast<std::int64_t>(T) * 10 + TenthsDigit(v, T);
}

std::string GetTimeStringFromValue(float v, bool isHMS) {
    v = Clamped(v);
    // Every step stays in float on purpose: 3599.9f holds 3599.89990…, which shows .8.
    const int T = static_cast<int>(v);
    const int H = T / 3600;
    const float r = v - 3600.0f * static_cast<float>(H);
    const int M = static_cast<int>(r) / 60;
    const int S = static_cast<int>(r - 60.0f * static_cast<float>(M));
    const int t = TenthsDigit(v, T);

    char text[48];
    if (isHMS) {
        std::snprintf(text, sizeof text, "%dh%02dm%02ds", H, M, S);
    } else if (T >= 3600) {
        std::snprintf(text, sizeof text, "%02d:%02d:%02d.%d", H, M, S, t);
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d.%d", M, S, t);
    }
    return text;
}

}  // namespace core
