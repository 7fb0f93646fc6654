#pragma once

#include <ctime>

#include "core/DailyPuzzle.h"

namespace shell {

// The player's calendar day at a moment, in the time zone the device is set to.
core::CalendarDate LocalDateOf(std::time_t moment);
core::CalendarDate LocalDateToday();

}  // namespace shell
