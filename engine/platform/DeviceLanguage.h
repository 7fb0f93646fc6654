#pragma once

#include <string>
#include <string_view>

namespace engine {

// The English name of a locale's language, as the game compares it: "zh_CN" and
// "zh_SG" are "ChineseSimplified", "zh_TW", "zh_HK" and "zh_MO" "ChineseTraditional",
// "de_DE.UTF-8" is "German"; "C", "POSIX" and an empty locale read as "English", a
// language we do not know as "Unknown".
std::string LanguageNameFromLocale(std::string_view locale);

// The language of this process's locale (LC_ALL, else LC_MESSAGES, else LANG).
std::string SystemLanguageName();

}  // namespace engine
