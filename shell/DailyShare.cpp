#include "shell/DailyShare.h"

#include "core/TimeString.h"
#include "shell/FormatText.h"
#include "shell/LanguageManager.h"
#include "shell/LevelStars.h"

namespace shell {
namespace {

std::string Say(const std::string& key) { return LanguageManager::GetStringByKey(key); }

// Filled stars for those earned, outline ones for the rest, as the result card shows them;
// from the tables, so that the game's own fonts draw them too.
std::string StarText(int stars) {
    std::string text;
    for (int i = 0; i < kMostStars; ++i) text += Say(i < stars ? "daily_share_star" : "daily_share_no_star");
    return text;
}

}  // namespace

std::string DailyShareText(int day, int size, const DailyResult& result, const std::string& code) {
    const std::string n = std::to_string(size);
    return FormatText(Say("daily_share_title"),
                      {Say(LanguageManager::LANGUAGE_STRING_APP_NAME), std::to_string(day), n + "x" + n}) +
           "\n" +
           FormatText(Say("daily_share_result"),
                      {StarText(result.stars), std::to_string(result.moves), core::ClockText(result.tenths),
                       Say(result.hints > 0 ? "daily_share_hinted" : "daily_share_no_hints")}) +
           "\n" + FormatText(Say("daily_share_code"), {code});
}

}  // namespace shell
