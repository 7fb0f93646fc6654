#pragma once

#include <cstdint>
#include <string>

namespace core {

// Play time as the clock shows it: "MM:SS.t" below an hour, "HH:MM:SS.t" from one hour
// on (hours take as many digits as they need). The tenths digit is truncated, and the
// arithmetic is single precision so the text matches what a float clock holds.
// isHMS asks for "1h02m05s" instead, whole seconds.
std::string GetTimeStringFromValue(float v, bool isHMS);

// The same time in whole tenths of a second, exactly the digits the clock shows.
std::int64_t ClockTenths(float v);
// The clock's text of a time in tenths: ClockText(ClockTenths(v)) is GetTimeStringFromValue(v, false).
std::string ClockText(std::int64_t tenths);

}  // namespace core
