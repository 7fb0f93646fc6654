/*
 * Exercises string lookup by key and by enum number, the parsing of language XML, the component
 * that fills the tables from a bundle and, at the end, the placeholder formatter. The tables, the
 * chosen language and the ready flag are static, so the fixture empties the tables and lowers the
 * flag before a test body runs. Text gets in by direct assignment, through LoadLanguageAssets, or
 * through a bundle given to the game while frames run. The shipped XML files go through the same
 * loader and are then compared with the English table.
 */
#include "shell/LanguageManager.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "shell/FormatText.h"
#include "shell/Game.h"
#include "tests/shell/GameFixture.h"

namespace {

using LM = LanguageManager;

class LanguageManagerTest : public GameFixture {
protected:
    // The chosen language is not reset here, so a test that looks strings up has to set it first
    // or let the component take it from the platform.
    void SetUp() override {
        GameFixture::SetUp();
        LM::mAllLanguages.clear();
        LM::mEnglish.clear();
        LM::mChinese.clear();
        LM::mChineseTraditional.clear();
        LM::mIsReady = false;
    }
};

TEST_F(LanguageManagerTest, LooksKeysUpWithEnglishAsTheOnlyFallback) {
    LM::mEnglish = {{"both", "E both"}, {"trad_only", "E trad"}, {"english_only", "E only"}};
    LM::mChinese = {{"both", "C both"}};
    LM::mChineseTraditional = {{"both", "T both"}, {"trad_only", "T trad"}};
    struct Case {
        const char* language;
        const char* key;
        const char* expected;
    };
    // A key missing from the simplified table falls back to English even when the traditional
    // table has it: "trad_only" gives "E trad", not "T trad". A language without a table, such as
    // German, reads English, and a key found nowhere gives an empty string.
    const Case cases[] = {
        {"ChineseSimplified", "both", "C both"},
        {"Chinese", "both", "C both"},
        {"ChineseSimplified", "trad_only", "E trad"},
        {"ChineseTraditional", "trad_only", "T trad"},
        {"ChineseTraditional", "english_only", "E only"},
        {"German", "both", "E both"},
        {"English", "both", "E both"},
        {"ChineseSimplified", "nowhere", ""},
        {"English", "", ""},
    };
    for (const Case& c : cases) {
        LM::mSystemLanguage = c.language;
        EXPECT_EQ(LM::GetStringByKey(c.key), c.expected) << c.language << " " << c.key;
    }
}

// The plain number 13 reaches the same entry as the name well_done. Numbers that lead to no text,
// here 27 and the negative -1, give an empty string instead of failing.
TEST_F(LanguageManagerTest, EnumValuesLookUpTheirNames) {
    LM::mSystemLanguage = "English";
    LM::mEnglish = {{"app_name", "A"}, {"well_done", "W"}, {"remove", "R"}};
    EXPECT_EQ(LM::GetStringByEnumValue(LM::app_name), "A");
    EXPECT_EQ(LM::GetStringByEnumValue(13), "W");
    EXPECT_EQ(LM::GetStringByEnumValue(LM::remove), "R");
    EXPECT_EQ(LM::GetStringByEnumValue(27), "");
    EXPECT_EQ(LM::GetStringByEnumValue(-1), "");
}

TEST_F(LanguageManagerTest, TablesKeepValuesAsWrittenAndSurviveFaultyEntries) {
    // The values are kept as raw markup, so "&amp;" and inner tags stay undecoded and the trailing
    // space of "Level " survives. English ends with four entries: amp, markup, level and twice,
    // where the later value wins and the nameless entry is dropped. Chinese lacks its closing root
    // tag, which costs it the whole table, including the entry that was well formed.
    LM::LoadLanguageAssets({
        {"English",
         "<root><!-- a note --><string name=\"amp\">Tom &amp; Jerry</string>"
         "<string name=\"markup\">a <b>bold</b> move</string>"
         "<string name=\"level\">Level </string>"
         "<string>no name</string>"
         "<string name=\"twice\">first</string><string name=\"twice\">second</string></root>"},
        {"Chinese", "<root><string name=\"amp\">甲 &amp; 乙</string>"},
        {"ChineseTraditional", "<root><string name=\"amp\">丙</string></root>"},
        {"Klingon", "<root><string name=\"amp\">Qapla'</string></root>"},
    });
    EXPECT_EQ(LM::mEnglish.at("amp"), "Tom &amp; Jerry");
    EXPECT_EQ(LM::mEnglish.at("markup"), "a <b>bold</b> move");
    EXPECT_EQ(LM::mEnglish.at("level"), "Level ");
    EXPECT_EQ(LM::mEnglish.at("twice"), "second");
    EXPECT_EQ(LM::mEnglish.size(), 4u);
    EXPECT_TRUE(LM::mChinese.empty());
    EXPECT_EQ(LM::mChineseTraditional.at("amp"), "丙");
    EXPECT_EQ(LM::mAllLanguages.size(), 4u);
    EXPECT_TRUE(engine::Log::ContainsError("without a name"));
    EXPECT_TRUE(engine::Log::ContainsError("\"twice\" appears twice"));
    EXPECT_TRUE(engine::Log::ContainsError("\"Chinese\" is not readable"));
}

// Packs the assets into a bundle in memory, one text entry per asset under its language name, so
// that no bundle file is needed.
std::vector<std::uint8_t> LanguageBundleBytes(const std::vector<LM::TextAsset>& assets) {
    engine::BundleWriter writer;
    for (const LM::TextAsset& asset : assets) writer.AddText(asset.name, asset.text);
    return writer.Bytes();
}

// The component is added before there is a bundle. It takes the platform's language at once, but
// stays unready through three frames, and fills the tables in the frames after the bundle appears.
// The entries here use the element "s", so the name attribute is what identifies a string.
TEST_F(LanguageManagerTest, FillsTheTablesOnceTheBundleArrives) {
    platform_->language = "ChineseTraditional";
    Game* game = GameWithoutLoading();
    ASSERT_NE(game, nullptr);
    game->gameObject()->AddComponent<LanguageManager>();
    EXPECT_EQ(LM::mSystemLanguage, "ChineseTraditional");
    RunFrames(3);
    EXPECT_FALSE(LM::mIsReady);

    std::string error;
    game->mLanguageAssetBundle = engine::AssetBundle::LoadFromMemory(
        "language", LanguageBundleBytes({{"English", "<root><s name=\"play\">Play</s></root>"},
                                         {"ChineseTraditional", "<root><s name=\"play\">開始</s></root>"}}),
        error);
    ASSERT_NE(game->mLanguageAssetBundle, nullptr) << error;
    RunFrames(2);
    EXPECT_TRUE(LM::mIsReady);
    EXPECT_EQ(LM::GetStringByKey(LM::LANGUAGE_STRING_PLAY), "開始");
}

TEST_F(LanguageManagerTest, LogsTheLanguageAskedForAndTheOneUsed) {
    const struct {
        const char* asked;
        const char* line;
        bool foreign;
    } cases[] = {
        {"Klingon", "language Klingon asked for, English used (not a language of the game)", true},
        {"Chinese", "language Chinese asked for, ChineseSimplified used", false},
        {"ChineseTraditional", "language ChineseTraditional asked for, ChineseTraditional used", false},
    };
    for (const auto& c : cases) {
        // Contains searches the log as a whole, so the "not a language" line of the Klingon case
        // would otherwise still be found in the cases after it.
        engine::Log::Clear();
        platform_->language = c.asked;
        world_->CreateObject("languages")->AddComponent<LanguageManager>();
        EXPECT_TRUE(engine::Log::Contains(c.line)) << c.asked;
        EXPECT_EQ(engine::Log::Contains("not a language"), c.foreign) << c.asked;
    }
}

// The shipped tables: each one complete, loading without a complaint.
class ShippedTablesTest : public LanguageManagerTest {
protected:
    // A file that can't be opened yields an empty string here; the key checks of the test then
    // report the gap.
    static std::string Read(const std::string& name) {
        std::ifstream file(std::string(VEROTILE_SOURCE_DIR) + "/assets/language/" + name + ".xml");
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(ShippedTablesTest, EveryTableHasEveryKeyWithItsPlaceholders) {
    LM::LoadLanguageAssets({{"English", Read("English")},
                            {"Chinese", Read("Chinese")},
                            {"ChineseTraditional", Read("ChineseTraditional")}});
    EXPECT_FALSE(engine::Log::ContainsError("language table"));

    std::vector<std::string> keys = {
        LM::LANGUAGE_STRING_MOVES_BEST, LM::LANGUAGE_STRING_TIME_BEST, LM::LANGUAGE_STRING_NONE,
        LM::LANGUAGE_STRING_LEVEL,      LM::LANGUAGE_STRING_BONUS,     LM::LANGUAGE_STRING_HINTS,
        LM::LANGUAGE_STRING_ON,         LM::LANGUAGE_STRING_OFF,       LM::LANGUAGE_STRING_BEGINNER,
    };
    // Adds the keys of the enum values, counting up from 0 until KeyOf gives an empty name. A gap
    // in the numbering would end the loop early and leave the later keys out of this list.
    for (int e = 0; !LM::KeyOf(e).empty(); ++e) keys.emplace_back(LM::KeyOf(e));
    const std::pair<const char*, const LM::Table*> tables[] = {
        {"English", &LM::mEnglish}, {"Chinese", &LM::mChinese}, {"ChineseTraditional", &LM::mChineseTraditional}};
    for (const auto& [name, table] : tables) {
        for (const std::string& key : keys) {
            const auto found = table->find(key);
            EXPECT_TRUE(found != table->end() && !found->second.empty()) << name << " lacks " << key;
        }
        // Every table has the same keys as the English one.
        EXPECT_EQ(table->size(), LM::mEnglish.size()) << name;
        // Together with the equal sizes, this rules out extra keys: a table that holds all the
        // English keys and has the same count can't hold another.
        for (const auto& [key, value] : LM::mEnglish) EXPECT_TRUE(table->contains(key)) << name << " lacks " << key;

        // Joins the one-digit placeholders in the order they appear, so the comparison covers
        // order and repetition too: "{1}{0}{2}" would not pass for "hints". A missing key makes
        // at() throw, which ends the test.
        const auto placeholders = [&](const std::string& key) {
            std::string found;
            const std::string& text = table->at(key);
            static const std::regex placeholder(R"(\{\d\})");
            for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) {
                found += it->str();
            }
            return found;
        };
        EXPECT_EQ(placeholders("get_hints"), "{0}") << name;
        EXPECT_EQ(placeholders("bonus"), "{0}") << name;
        EXPECT_EQ(placeholders("hints"), "{0}{1}{2}") << name;
    }
}

}  // namespace

namespace {

// Placeholders may come in any order and repeat: "{2}{0}" becomes "20" followed by "17". An index
// past the last value, such as {3} with three values, and braces without a number stay in the text
// as they are.
TEST(FormatText, FillsNumberedPlaceholders) {
    const std::vector<std::string> values = {"17", "3", "20"};
    const std::pair<const char*, const char*> cases[] = {
        {"Hints: {0} + {1} = {2}", "Hints: 17 + 3 = 20"},
        {"{2}{0}", "2017"},
        {"{1} and {1}", "3 and 3"},
        {"{3} stays", "{3} stays"},
        {"{x} {} {", "{x} {} {"},
        {"no placeholder", "no placeholder"},
    };
    for (const auto& [format, expected] : cases) EXPECT_EQ(FormatText(format, values), expected) << format;
}

}  // namespace
