#pragma once

#include <string>

namespace core {

// Play time as the clock shows it: "MM:SS.t" below an hour, "HH:MM:SS.t" from one hour
// on (hours take as many digits as they need). The tenths digit is truncated, and the
// arithmetic is single precision so the text matches what a float clock holds.
// isHMS asks for "1h02m05s" instead, whole seconds.
std::string GetTimeStringFromValue(float v, bool isHMS);

}  // namespace core
