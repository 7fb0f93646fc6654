#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the device remembers about the player apart from level progress, kept in one
// XML document that is rewritten whole after every saving change.
class Verotile_UserData {
public:
    static inline int mUserCoins = 0;  // hints the player owns, stored as "coin"
    static inline bool mMusicStatus = false;
    static inline bool mSoundStatus = false;
    static inline float mMusicVolume = 0.0f;
    static inline float mSoundVolume = 0.0f;
    static inline bool mHowToPlayFinished = false;
    static inline bool mIsTestAd = false;
    static inline bool mIsFullScreen = false;
    static inline int mAppPlayedCount = 0;
    static inline int mLevelFinishedCount = 0;
    static inline bool mWriteReviewFinished = false;
    static inline std::vector<std::int64_t> mReviewDialogPopupTickList;
    static inline std::vector<std::int64_t> mShareDialogPopupTickList;
    static inline int mPracticeMapSize = 0;
    static inline int mPracticeLevelNumber = 0;
    static inline bool mPracticeLevelImageIsFromAsset = false;
    static inline bool mBeginnerPassed = false;
    static inline bool mShowABC123 = false;

    // Not stored.
    static inline bool mTipSkipped = false;
    static inline std::int64_t mShareTick = 0;

    static inline const std::string USER_DATA_NODE_ROOT = "root";
    static inline const std::string USER_DATA_NODE_VALUE = "value";
    static inline const std::string USER_DATA_NODE_COIN = "coin";
    static inline const std::string USER_DATA_NODE_MUSIC = "music";
    static inline const std::string USER_DATA_NODE_SOUND = "sound";
    static inline const std::string USER_DATA_NODE_MUSIC_VOLUME = "music_volume";
    static inline const std::string USER_DATA_NODE_SOUND_VOLUME = "sound_volume";
    static inline const std::string USER_DATA_NODE_HOW_TO_PLAY_FINISHED = "how_to_play_finished";
    static inline const std::string USER_DATA_NODE_IS_TEST_AD = "is_test_ad";
    static inline const std::string USER_DATA_NODE_IS_FULL_SCREEN = "is_full_screen";
    static inline const std::string USER_DATA_NODE_APP_PLAYED_COUNT = "app_played_count";
    static inline const std::string USER_DATA_NODE_BLOCK_HINT_STATUS = "block_hint_status";
    static inline const std::string USER_DATA_NODE_WRITE_REVIEW_FINISHED = "write_review_finished";
    static inline const std::string USER_DATA_NODE_LEVEL_FINISHED_COUNT = "level_finished_count";
    static inline const std::string USER_DATA_NODE_REVIEW_DIALOG_POPUP_TICK_LIST = "review_dialog_popup_tick_list";
    static inline const std::string USER_DATA_NODE_SHARE_DIALOG_POPUP_TICK_LIST = "share_dialog_popup_tick_list";
    static inline const std::string USER_DATA_NODE_PRACTICE_MAP_SIZE = "practice_map_size";
    static inline const std::string USER_DATA_NODE_PRACTICE_LEVEL_NUMBER = "practice_level_number";
    static inline const std::string USER_DATA_NODE_PRACTICE_LEVEL_IMAGE_IS_FROM_ASSET =
        "practice_level_image_is_from_asset";
    static inline const std::string USER_DATA_NODE_BEGINNER_PASSED = "beginner_passed";
    static inline const std::string USER_DATA_NODE_SHOW_ABC123 = "show_abc123";

    static constexpr float DEFAULT_MUSIC_VOLUME = 0.2f;
    static constexpr float DEFAULT_SOUND_VOLUME = 0.5f;
    static constexpr int DEFAULT_COINS = 20;
    static constexpr int DEFAULT_PRACTICE_MAP_SIZE = 3;
    static constexpr int DEFAULT_PRACTICE_LEVEL_NUMBER = 1;

    // Reads the document (defaults for a missing one; a damaged one is set aside as
    // ".bad"), then picks the advert unit ids.
    static void loadUserData();
    // Writes the whole document; on failure the values stay in memory for the next save.
    static bool saveUserData();
    static void ResetDefaultSetting();
    // The defaults in memory only, for a first start that has more to carry in before saving.
    static void ApplyDefaultSetting();
    // Every static back to its value at the start of a process (before any load).
    static void ResetStatics();
    static void InitAdID();

    static void SetIsTestAd(bool v, bool save);
    static bool SetMusicStatus(bool value, bool save);
    static bool SetSoundStatus(bool value, bool save);
    static bool SetShowABC123(bool value);
    static bool IsHintsEnough();
    static bool ConsumeOneHint();
    static void RewardHints(int count);
    static int Bonus(int hints);
    static void SetPracticeImageSourceAndLevelNumber(bool image_from_asset, int number);
    static void SetPracticeMapSize(int size);
    static void SetBeginnerPassed(bool passed);
    static void SetFullScreen(bool v, bool save);
    static void SetHowToPlayFinished(bool value, bool save);
    static void SetMusicVolume(float v, bool save);
    static void SetSoundVolume(float v, bool save);
    static void SetWriteReviewFinished(bool v, bool save);
    static void AddAppPlayedCount();
    static void AddLevelFinishedCount();
    static void AddReviewDialogPopupTick();
    static void AddShareDialogPopupTick();
    static bool IsShareDialogPopup();
    static void UpdateShareTick();
    static bool IsSharedToday();
    static void TipSkip();
    // Carries the hint count of the old binary record into the document, creating that
    // record with its defaults when there is none; nothing changes when it is damaged.
    static void CopyUserDataBinaryToXml();
    static void CopySettingDataBinaryToXml();

    // 100-nanosecond intervals from 0001-01-01 to the local midnight that began today.
    static std::int64_t TodayTick();
    static std::int64_t DayTickOf(int year, int month, int day);
};
