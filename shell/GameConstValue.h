#pragma once

#include <string>

#include "engine/math/Vector2.h"

// The game's tuning values and the names of its bundles, atlases, scenes, files and
// folders. Only the two advert unit ids change, once per load of the user data.
class GameConstValue {
public:
    static constexpr int RewardHintsPerVideo = 20;
    static constexpr int BonusHintsMoveNewRecord = 5;
    static constexpr int BonusHintsTimeNewRecord = 2;
    static constexpr int BonusHintsFinishLevel = 1;
    static constexpr int BonusHintsMax = 5;
    // The unit is in the name: these are frames, so the time they take follows the frame rate. At
    // 60 frames a second, 75 frames last 1.25 seconds.
    static constexpr int SolutionStepFrames = 20;
    static constexpr int BlockDropFrames = 12;
    static constexpr int BlockShowFrames = 75;
    static constexpr int UpdateHintsFrames = 20;
    static constexpr int LevelContentScrollFrames = 40;
    static constexpr int InterstitialAdIntervalInSeconds = 90;
    static constexpr float BlockScale = 1.0f;
    static constexpr float BlockZ = 100.0f;
    // Fractions of the screen width rather than pixels, which keeps a gesture the same on every
    // display: on a screen 1080 wide, 0.005 is 5.4 pixels and 0.02 is 21.6.
    static constexpr float FastDragDeltaToScreenWidth = 0.005f;
    static constexpr float BlockDirChangeDeltaToScreenWidth = 0.02f;
    static constexpr float BlockStartMoveDeltaToScreenWidth = 0.02f;
    static constexpr float BlockOffsetChangeDeltaToBlockWidth = 0.5f;
    static constexpr int ImageCountPerAssetBundle = 10;
    static constexpr engine::Vector2 CanvasScalerReferenceResolution{1080.0f, 1920.0f};
    // UpdatePackedTexture looks for thumbnails named 1 to 64, so a picture numbered 65 would get
    // no rectangle.
    static constexpr int GalleryImageCountMax = 64;

    static inline const std::string AssetBundleNameSound = "sound";
    static inline const std::string AssetBundleNameLarge = "large";
    // Where a browser fetches the content in parts: the tutorial's picture alone, and the music.
    static inline const std::string AssetBundleNameFirstPicture = "first";
    static inline const std::string AssetBundleNameMusic = "music";
    static inline const std::string AssetBundleNameAtlas = "atlas";
    static inline const std::string AssetBundleNameLanguage = "language";
    static inline const std::string AtlasNameHome = "home";
    static inline const std::string AtlasNameMain = "main";
    static inline const std::string AtlasNameABC = "abc";
    static inline const std::string AtlasNameSmall = "small";
    static inline const std::string SceneNameLoading = "loading";
    static inline const std::string SceneNameHome = "home";
    static inline const std::string SceneNameMain = "main";
    static inline const std::string SceneNamePractice = "practice";
    static inline const std::string LevelStatusFileName3x3 = "level_status_3x3";
    static inline const std::string LevelStatusFileName4x4 = "level_status_4x4";
    static inline const std::string LevelStatusFileName5x5 = "level_status_5x5";
    static inline const std::string LevelStatusFileName6x6 = "level_status_6x6";
    static inline const std::string LevelStatusFileName7x7 = "level_status_7x7";
    static inline const std::string LevelStatusFileName8x8 = "level_status_8x8";
    static inline const std::string LevelStatusFileName9x9 = "level_status_9x9";
    static inline const std::string UserDataFileName = "userdata";
    static inline const std::string SettingFileName = "setting";
    static inline const std::string SpriteNameMusicOn = "music_on";
    static inline const std::string SpriteNameMusicOff = "music_off";
    static inline const std::string SpriteNameSoundOn = "sound_on";
    static inline const std::string SpriteNameSoundOff = "sound_off";
    static inline const std::string LevelTypeName3x3 = "3x3";
    static inline const std::string LevelTypeName4x4 = "4x4";
    static inline const std::string LevelTypeName5x5 = "5x5";
    static inline const std::string LevelTypeName6x6 = "6x6";
    static inline const std::string LevelTypeName7x7 = "7x7";
    static inline const std::string LevelTypeName8x8 = "8x8";
    static inline const std::string LevelTypeName9x9 = "9x9";
    static inline const std::string DisruptFolderName = "disrupt";
    static inline const std::string SeedFolderName = "seed";  // the solver self-test's files
    static inline const std::string GalleryFolderName = "gallery";
    static inline const std::string CaptureFolderName = "capture";
    // Each practice picture has one file in both folders under the same number; SortLevelFiles
    // deletes a file that lacks its partner.
    static inline const std::string SmallFolderName = "small";
    static inline const std::string LargeFolderName = "large";
    static inline const std::string UserDataFileNameXml = "user_data_verotile.xml";
    // Empty: the user data document lies in the data folder itself.
    static inline const std::string GameFolderName;

    // Empty until the user data has been loaded (Verotile_UserData::InitAdID).
    static inline std::string InterstitialID_Ads;
    static inline std::string VideoID_Ads;

    // The advert unit ids of this build, production and the network's test units.
    static const std::string InterstitialIDProduction;
    // Only declared here, so files that include this header do not depend on BuildSettings.h.
    static const std::string VideoIDProduction;
    static const std::string InterstitialIDTest;
    static const std::string VideoIDTest;

    // The data folder joined with GameFolderName, created when missing.
    static std::string GetGameFolderLocally();
    // The full path of the user data document; creates its folder like GetGameFolderLocally.
    static std::string GetUserDataXmlFileNameLocally();
};
