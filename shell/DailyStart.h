#pragma once

#include <optional>

#include "core/DailyPuzzle.h"
#include "shell/StartPuzzleCode.h"

namespace shell {

// The daily board of a date and size as the code practice starts on, from the game's own
// pictures; nothing before the pictures are counted or for a size no day offers.
std::optional<StartPuzzleCode> DailyStartCode(const core::CalendarDate& date, int size);

}  // namespace shell
