/*
 * Turns a POSIX locale name into the English language name the game uses. SystemLanguageName picks
 * the locale from the environment and LanguageNameFromLocale cuts out the language code and looks
 * it up in a table, with Chinese told apart by what follows the code.
 */
#include "engine/platform/DeviceLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

// The search is linear, so the order of entries is free. Keep the array size equal to their
// number: a larger one would add empty pairs, and an empty code, as in "_DE", would match one
// instead of giving "Unknown".
constexpr std::array<std::pair<std::string_view, std::string_view>, 43> kLanguages = {{
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"}, {"ca", "Catalan"},
    {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},     {"en", "English"},
    {"es", "Spanish"},   {"et", "Estonian"},   {"eu", "Basque"},     {"fi", "Finnish"},   {"fo", "Faroese"},
    {"fr", "French"},    {"he", "Hebrew"},     {"hi", "Hindi"},      {"hu", "Hungarian"}, {"id", "Indonesian"},
    {"is", "Icelandic"}, {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},    {"lt", "Lithuanian"},
    {"lv", "Latvian"},   {"ms", "Malay"},      {"nb", "Norwegian"},  {"nl", "Dutch"},     {"nn", "Norwegian"},
    {"no", "Norwegian"}, {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},
    {"sh", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},  {"sv", "Swedish"},   {"th", "Thai"},
    {"tr", "Turkish"},   {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
}};

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string ChineseName(std::string_view rest) {
    // "zh_TW", "zh-Hant", "zh_HK.UTF-8": traditional; every other Chinese locale simplified.
    const std::string region = Lower(rest);
    // A prefix test is enough: "TW.UTF-8" arrives as "tw.utf-8" and matches "tw". An empty rest,
    // from a plain "zh", matches nothing and falls to simplified.
    for (std::string_view traditional : {"tw", "hk", "mo", "hant"}) {
        if (region.starts_with(traditional)) return "ChineseTraditional";
    }
    return "ChineseSimplified";
}

}  // namespace

std::string LanguageNameFromLocale(std::string_view locale) {
    if (locale.empty() || locale == "C" || locale.starts_with("C.") || locale == "POSIX") return "English";
    // "de_DE.UTF-8" is cut at index 2, leaving "de". With no separator `end` is npos and substr
    // keeps the whole name.
    const std::size_t end = locale.find_first_of("_-.@");
    const std::string language = Lower(locale.substr(0, end));
    if (language == "zh") {
        return ChineseName(end == std::string_view::npos ? std::string_view() : locale.substr(end + 1));
    }
    const auto found = std::find_if(kLanguages.begin(), kLanguages.end(),
                                    [&](const auto& entry) { return entry.first == language; });
    return found != kLanguages.end() ? std::string(found->second) : "Unknown";
}

std::string SystemLanguageName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset: LC_ALL="" with LANG="de_DE.UTF-8" gives "German". The
        // first one with a value decides, even if its language is unknown.
        if (value != nullptr && *value != '\0') return LanguageNameFromLocale(value);
    }
    return LanguageNameFromLocale({});
}

}  // namespace engine
