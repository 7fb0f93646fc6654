/*
 * Picks the daily puzzle for a date and size from the counted levels and pairs its text code with
 * the day's number; if choosing or encoding fails, the result is empty.
 */
#include "shell/DailyStart.h"

#include "shell/Game.h"

namespace shell {

std::optional<StartPuzzleCode> DailyStartCode(const core::CalendarDate& date, int size) {
    const std::optional<core::PuzzleCode> code = core::DailyPuzzle(date, size, Game::mLevelCount);
    if (!code) return std::nullopt;
    const std::optional<std::string> text = core::EncodePuzzleCode(*code);
    if (!text) return std::nullopt;
    return StartPuzzleCode{*text, *code, core::DailyNumber(date)};
}

}  // namespace shell
