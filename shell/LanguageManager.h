#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class AssetBundle;
}

// Looks texts up by key in the table of the device's language, with English standing
// in for keys that table lacks. It sits on the game object; the tables fill once the
// language bundle is there.
class LanguageManager : public engine::Component {
public:
    // The keys that scene labels carry; an enumerator's name is its key.
    enum GameLanguageString {
        app_name = 0,
        loading = 1,
        exit_dialog_title = 2,
        exit = 3,
        rate = 4,
        rate_content = 5,
        play = 6,
        moves = 7,
        time_used = 8,
        reset_level_title = 9,
        reset_level_content = 10,
        reset = 11,
        cancel = 12,
        well_done = 13,
        optimum_moves = 14,
        get_hints = 15,
        get_pro = 16,
        get_pro_title = 17,
        get_pro_content = 18,
        new_record = 19,
        how_to_play_content = 20,
        how_to_play = 21,
        abc123 = 22,
        practice = 23,
        remove_images_title = 24,
        remove_images_content = 25,
        remove = 26,
    };

    // One text asset of the language bundle: its name says which table it fills.
    struct TextAsset {
        std::string name;
        std::string text;
    };

    using Table = std::unordered_map<std::string, std::string>;

    static inline std::vector<TextAsset> mAllLanguages;
    static inline Table mEnglish;
    static inline Table mChinese;
    static inline Table mChineseTraditional;
    static inline std::string mSystemLanguage;
    static inline bool mIsReady = false;

    static inline const std::string LANGUAGE_STRING_ENGLISH = "English";
    static inline const std::string LANGUAGE_STRING_CHINESE = "Chinese";
    static inline const std::string LANGUAGE_STRING_CHINESESIMPLIFIED = "ChineseSimplified";
    static inline const std::string LANGUAGE_STRING_CHINESETRADITIONAL = "ChineseTraditional";

    static inline const std::string LANGUAGE_STRING_APP_NAME = "app_name";
    static inline const std::string LANGUAGE_STRING_LOADING = "loading";
    static inline const std::string LANGUAGE_STRING_EXIT_DIALOG_TITLE = "exit_dialog_title";
    static inline const std::string LANGUAGE_STRING_EXIT = "exit";
    static inline const std::string LANGUAGE_STRING_RATE = "rate";
    static inline const std::string LANGUAGE_STRING_RATE_CONTENT = "rate_content";
    static inline const std::string LANGUAGE_STRING_PLAY = "play";
    static inline const std::string LANGUAGE_STRING_MOVES = "moves";
    static inline const std::string LANGUAGE_STRING_MOVES_BEST = "moves_best";
    static inline const std::string LANGUAGE_STRING_TIME_USED = "time_used";
    static inline const std::string LANGUAGE_STRING_TIME_BEST = "time_best";
    static inline const std::string LANGUAGE_STRING_NONE = "none";
    static inline const std::string LANGUAGE_STRING_NEW_RECORD = "new_record";
    static inline const std::string LANGUAGE_STRING_RESET_LEVEL_TITLE = "reset_level_title";
    static inline const std::string LANGUAGE_STRING_RESET_LEVEL_CONTENT = "reset_level_content";
    static inline const std::string LANGUAGE_STRING_RESET = "reset";
    static inline const std::string LANGUAGE_STRING_CANCEL = "cancel";
    static inline const std::string LANGUAGE_STRING_REMOVE_IMAGES_TITLE = "remove_images_title";
    static inline const std::string LANGUAGE_STRING_REMOVE_IMAGES_CONTENT = "remove_images_content";
    static inline const std::string LANGUAGE_STRING_REMOVE = "remove";
    static inline const std::string LANGUAGE_STRING_WELL_DONE = "well_done";
    static inline const std::string LANGUAGE_STRING_OPTIMUM_MOVES = "optimum_moves";
    static inline const std::string LANGUAGE_STRING_GET_HINTS = "get_hints";
    static inline const std::string LANGUAGE_STRING_LEVEL = "level";
    static inline const std::string LANGUAGE_STRING_BONUS = "bonus";
    static inline const std::string LANGUAGE_STRING_HINTS = "hints";
    static inline const std::string LANGUAGE_STRING_ON = "on";
    static inline const std::string LANGUAGE_STRING_OFF = "off";
    static inline const std::string LANGUAGE_STRING_HOW_TO_PLAY = "how_to_play";
    static inline const std::string LANGUAGE_STRING_HOW_TO_PLAY_CONTENT = "how_to_play_content";
    static inline const std::string LANGUAGE_STRING_ABC123 = "abc123";
    static inline const std::string LANGUAGE_STRING_PRACTICE = "practice";
    static inline const std::string LANGUAGE_STRING_BEGINNER = "beginner";
    static inline const std::string LANGUAGE_STRING_LOADING_PICTURE = "loading_picture";
    // Never assigned: nothing reads them.
    static inline const std::string LANGUAGE_STRING_GET_PRO;
    static inline const std::string LANGUAGE_STRING_GET_PRO_CONTENT;

    // Fills the tables from the language bundle of the game object.
    static void LoadLanguageAssets();
    // Fills the tables from text assets given in bundle order.
    static void LoadLanguageAssets(std::vector<TextAsset> assets);
    // The text assets of a bundle, in its order.
    static std::vector<TextAsset> TextAssetsOf(engine::AssetBundle& bundle);

    // The tables empty and the ready flag down, as at the start of a process.
    static void ResetStatics();

    static std::string GetStringByKey(std::string_view key);
    // The language whose table answers for a device language: one of the game's three,
    // English for any name that is not one of them.
    static const std::string& TableLanguageFor(const std::string& deviceLanguage);
    // The language the player reads: the one chosen in the preferences, else the device's.
    static const std::string& ChosenLanguage();
    static std::string GetStringByEnumValue(int e);
    // The key of an enumerator; empty when the value names none.
    static std::string_view KeyOf(int e);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Task WaitForBundleAndLoad();
};
