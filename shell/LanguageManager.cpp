/*
 * Supplies the texts of the interface in the language of the device or the one chosen in the
 * preferences. Awake notes the device language, and Start launches a task that waits for the
 * game's language bundle, parses its XML tables into static maps and then raises the ready flag.
 * Until then the maps are empty and a lookup gives an empty string. A lookup settles on a
 * language, searches its table and falls back to English for a key that is missing there.
 */
#include "shell/LanguageManager.h"

#include <pugixml.hpp>

#include <array>
#include <sstream>

#include "engine/assets/AssetBundle.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "shell/Game.h"
#include "shell/Preferences.h"

namespace {

// The position is the enum value handed to KeyOf: 0 is "app_name" and 6 is "play". An entry
// inserted in the middle shifts the values after it, so the numbers used by callers must move
// along.
constexpr std::array<std::string_view, 27> kKeys = {
    "app_name",          "loading",           "exit_dialog_title",   "exit",
    "rate",              "rate_content",      "play",                "moves",
    "time_used",         "reset_level_title", "reset_level_content", "reset",
    "cancel",            "well_done",         "optimum_moves",       "get_hints",
    "get_pro",           "get_pro_title",     "get_pro_content",     "new_record",
    "how_to_play_content", "how_to_play",     "abc123",              "practice",
    "remove_images_title", "remove_images_content", "remove",
};

// The entry's content as written in the file: entity references stay unresolved and
// nested tags are kept as markup.
std::string InnerMarkup(const pugi::xml_node& entry) {
    std::ostringstream markup;
    for (const pugi::xml_node& child : entry.children()) {
        // Raw format adds no indentation or line breaks. Without format_no_escapes an "&amp;" kept
        // by the parser would be written as "&amp;amp;".
        child.print(markup, "", pugi::format_raw | pugi::format_no_escapes);
    }
    return markup.str();
}

void FillTable(const LanguageManager::TextAsset& asset, LanguageManager::Table& table) {
    pugi::xml_document document;
    // With parse_escapes off, "&lt;" stays those four characters; with parse_comments on, a
    // comment inside an entry survives as part of its markup.
    constexpr unsigned kAsWritten = (pugi::parse_default | pugi::parse_comments) & ~pugi::parse_escapes;
    const pugi::xml_parse_result parsed = document.load_buffer(asset.text.data(), asset.text.size(), kAsWritten);
    const pugi::xml_node root = document.child("root");
    // Both tests are needed: pugixml can leave a partial tree with a root after a parse error.
    // Either failure leaves the table as it was.
    if (!parsed || !root) {
        engine::Log::Error("language table \"" + asset.name + "\" is not readable: " +
                           (parsed ? std::string("no root element") : std::string(parsed.description())));
        return;
    }
    for (const pugi::xml_node& entry : root.children()) {
        if (entry.type() != pugi::node_element) continue;  // comments and the like carry no text
        const pugi::xml_attribute name = entry.attribute("name");
        if (!name) {
            engine::Log::Error("language table \"" + asset.name + "\": skipped an entry without a name: <" +
                               entry.name() + ">");
            continue;
        }
        const auto [place, added] = table.insert_or_assign(name.value(), InnerMarkup(entry));
        if (!added) {
            engine::Log::Error("language table \"" + asset.name + "\": key \"" + place->first +
                               "\" appears twice, the last one is used");
        }
    }
}

}  // namespace

// Also drops the ready flag, since with empty tables lookups would return nothing.
void LanguageManager::ResetStatics() {
    mAllLanguages.clear();
    mEnglish.clear();
    mChinese.clear();
    mChineseTraditional.clear();
    mSystemLanguage.clear();
    mIsReady = false;
}

void LanguageManager::Awake() {
    mSystemLanguage = engine::Platform::Current().DeviceLanguage();
    const std::string& used = TableLanguageFor(mSystemLanguage);
    engine::Log::Info("LanguageManager: language " + mSystemLanguage + " asked for, " + used + " used" +
                      (used == mSystemLanguage || mSystemLanguage == LANGUAGE_STRING_CHINESE
                           ? ""
                           : " (not a language of the game)"));
    if (const std::string& chosen = shell::Preferences::Current().language; !chosen.empty()) {
        engine::Log::Info("LanguageManager: " + chosen + " chosen in the preferences");
    }
}

// Maps any device language to one of three: plain Chinese counts as simplified, and whatever is
// not Chinese, French for instance, becomes English.
const std::string& LanguageManager::TableLanguageFor(const std::string& deviceLanguage) {
    if (deviceLanguage == LANGUAGE_STRING_CHINESE || deviceLanguage == LANGUAGE_STRING_CHINESESIMPLIFIED) {
        return LANGUAGE_STRING_CHINESESIMPLIFIED;
    }
    if (deviceLanguage == LANGUAGE_STRING_CHINESETRADITIONAL) return LANGUAGE_STRING_CHINESETRADITIONAL;
    return LANGUAGE_STRING_ENGLISH;
}

// The preference is read on each call, so a new choice takes effect at the next lookup without
// loading the tables again.
const std::string& LanguageManager::ChosenLanguage() {
    const std::string& chosen = shell::Preferences::Current().language;
    return chosen.empty() ? mSystemLanguage : chosen;
}

void LanguageManager::Start() { StartTask(WaitForBundleAndLoad()); }

// While the bundle stays null, the task keeps waiting and mIsReady stays down. The flag goes up
// after the tables have been filled, even if one of them could not be read.
engine::Task LanguageManager::WaitForBundleAndLoad() {
    co_await engine::WaitUntil([] {
        const Game* game = Game::Instance();
        return game != nullptr && game->mLanguageAssetBundle != nullptr;
    });
    LoadLanguageAssets();
    mIsReady = true;
}

void LanguageManager::LoadLanguageAssets() {
    const Game* game = Game::Instance();
    if (game == nullptr || game->mLanguageAssetBundle == nullptr) {
        engine::Log::Error("LoadLanguageAssets: no language bundle");
        return;
    }
    LoadLanguageAssets(TextAssetsOf(*game->mLanguageAssetBundle));
}

std::vector<LanguageManager::TextAsset> LanguageManager::TextAssetsOf(engine::AssetBundle& bundle) {
    std::vector<TextAsset> assets;
    for (auto& [name, text] : bundle.LoadAllTexts()) assets.push_back({std::move(name), std::move(text)});
    return assets;
}

// Assets are matched by name, and one with another name is kept in mAllLanguages without filling a
// table. Entries are added to whatever the maps already hold.
void LanguageManager::LoadLanguageAssets(std::vector<TextAsset> assets) {
    mAllLanguages = std::move(assets);
    for (const TextAsset& asset : mAllLanguages) {
        if (asset.name == LANGUAGE_STRING_ENGLISH) {
            FillTable(asset, mEnglish);
        } else if (asset.name == LANGUAGE_STRING_CHINESE) {
            FillTable(asset, mChinese);
        } else if (asset.name == LANGUAGE_STRING_CHINESETRADITIONAL) {
            FillTable(asset, mChineseTraditional);
        }
    }
}

std::string LanguageManager::GetStringByKey(std::string_view key) {
    if (key.empty()) return {};
    const std::string wanted(key);
    const std::string& language = TableLanguageFor(ChosenLanguage());
    // The simplified language reads mChinese, which is filled from the asset named
    // LANGUAGE_STRING_CHINESE. Null stands for English, which is searched below in any case.
    const Table* table = language == LANGUAGE_STRING_CHINESESIMPLIFIED    ? &mChinese
                         : language == LANGUAGE_STRING_CHINESETRADITIONAL ? &mChineseTraditional
                                                                          : nullptr;
    if (table != nullptr) {
        // An entry that is present but empty counts as found, so it returns an empty text and not
        // the English one.
        if (const auto found = table->find(wanted); found != table->end()) return found->second;
    }
    const auto english = mEnglish.find(wanted);
    return english != mEnglish.end() ? english->second : std::string();
}

// A value outside the list gives an empty key, which GetStringByKey answers with an empty string.
std::string_view LanguageManager::KeyOf(int e) {
    return e >= 0 && e < static_cast<int>(kKeys.size()) ? kKeys[static_cast<std::size_t>(e)] : std::string_view();
}

std::string LanguageManager::GetStringByEnumValue(int e) { return GetStringByKey(KeyOf(e)); }
