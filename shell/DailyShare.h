#pragma once

#include <string>

#include "shell/DailyRecord.h"

namespace shell {

// What a daily solve puts on the share sheet, in the player's language: the game's name,
// the day's number and size, the moves, time, stars, whether hints helped, and the
// board's code. Nothing about the player or the picture.
std::string DailyShareText(int day, int size, const DailyResult& result, const std::string& code);

}  // namespace shell
