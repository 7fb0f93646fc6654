/*
 * Checks how locale strings become language names: encoding and modifier suffixes are ignored,
 * Chinese is split by region or script, C, POSIX and an empty string give English, and an
 * unrecognised language gives Unknown.
 */
#include "engine/platform/DeviceLanguage.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceLanguage, NamesTheLanguageOfALocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_SG", "ChineseSimplified"}, {"zh", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"}, {"zh_HK", "ChineseTraditional"}, {"zh-Hant", "ChineseTraditional"},
        {"de_DE.UTF-8", "German"}, {"en_GB", "English"}, {"pt_BR.UTF-8@euro", "Portuguese"},
        {"C", "English"}, {"C.UTF-8", "English"}, {"POSIX", "English"}, {"", "English"},
        {"tlh_QO", "Unknown"},
    };
    for (const auto& [locale, name] : cases) EXPECT_EQ(engine::LanguageNameFromLocale(locale), name) << locale;
}

}  // namespace
