#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/SpriteAtlas.h"
#include "engine/gfx/Texture.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/BackgroundJob.h"
#include "shell/ImageSelectorMessages.h"
#include "core/LevelType.h"

namespace engine {
class AssetBundle;
class Platform;
}  // namespace engine
class AdsController;
class AudioManager;
class LanguageManager;

// The process-wide game object: a component on the scene object "Game", kept across
// every scene load. It loads the bundles, atlases, managers and progress at start-up,
// then raises the ready flag that every screen waits for.
class Game : public engine::Component {
public:
    // The one instance, created on first use in the current world; null (and an error
    // line) when no world is running.
    static Game* Instance();

    static inline bool mIsFirstlyCreatedFromInstance = false;
    // Raised once the loading task has finished; never lowered.
    static inline bool mIsReady = false;
    static inline core::LevelType mCurrentLevelType = core::LevelType::Enum_3x3;
    static inline int mCurrentLevelNumber = 1;
    static inline int mLevelCount = 0;
    static inline std::optional<std::vector<int>> mLevelStatusList3x3;
    static inline std::optional<std::vector<int>> mLevelStatusList4x4;
    static inline std::optional<std::vector<int>> mLevelStatusList5x5;
    static inline std::optional<std::vector<int>> mLevelStatusList6x6;

    std::string mPersistentDataPath;
    float mTimeOnLastInterstitialAdShown = 0.0f;
    // Raised when the hint count changed outside a play screen's own code; the play
    // screen on show clears it and refreshes its hint display.
    bool mNeedingUpdateHintInfo = false;

    std::shared_ptr<engine::AssetBundle> mLargeImageAssetBundle;
    std::shared_ptr<engine::SpriteAtlas> mHomeSpriteAtlas;
    std::shared_ptr<engine::SpriteAtlas> mMainSpriteAtlas;
    std::shared_ptr<engine::SpriteAtlas> mABCSpriteAtlas;
    std::shared_ptr<engine::SpriteAtlas> mSmallSpriteAtlas;
    std::shared_ptr<engine::Texture> mPracticeImagesPackedTexture;
    std::optional<std::vector<engine::Rect>> mPracticeImagesRectList;
    std::shared_ptr<engine::AssetBundle> mSoundAssetBundle;
    // The music's own bundle where it comes apart from the sounds (a browser's, after the
    // start); otherwise the music is in the sound bundle.
    std::shared_ptr<engine::AssetBundle> mMusicAssetBundle;
    engine::Ref<AudioManager> mAudioManager;
    std::shared_ptr<engine::AssetBundle> mLanguageAssetBundle;
    engine::Ref<LanguageManager> mLanguageManager;
    engine::Ref<AdsController> mAdsController;
    // The picture selector: the platform that offers one, and the connected selector.
    engine::Platform* ImageSelectorClass = nullptr;
    engine::Platform* mImageSelectorInstance = nullptr;
    std::shared_ptr<ImageSelectorMessages> mAndroidJavaImageSelectorMessageList;

    void LoadAdsController();
    // Starts the music from its beginning, or stops it; nothing before the audio manager exists.
    void PlayMusic(bool play);
    // Hands the audio manager the music and sound volumes of the preferences.
    void ApplyVolumes();
    void GetImageSelector();

    // How far the loading task has come, 0 to 1, for the loading screen.
    float LoadingProgress() const;

    // Why start-up cannot go on, in words for the player; the loading screen shows it
    // with a way to quit. Set once, by the first step that fails.
    struct StartupFailure {
        std::string reason;
        bool languageTables = false;  // the texts themselves failed: say it in English
    };
    static inline std::optional<StartupFailure> mStartupFailure;

    // Level catalogue and progress.
    int GetLevelCount() const;
    // Whether home's pictures are there (its atlas and the thumbnails, and with them the
    // number of levels): the screens that list levels wait for them, the tutorial does not.
    static bool HasLevelCatalogue();
    // Whether campaign picture `number` is still on its way; a level waits for it.
    bool IsLevelPictureArriving(int number) const;
    engine::Task LoadLevelStatusList();
    static void AddFinishedLevel(core::LevelType level_type, int level_number);
    static void SaveLevelStatusList(core::LevelType level_type);
    // The list of a campaign size (3x3 to 6x6), or null for any other.
    static std::optional<std::vector<int>>* LevelStatusList(core::LevelType level_type);

    // Picture assets.
    engine::Task LoadAssetBundle();
    engine::Task LoadAssetBundleLanguage();
    // Starts reading and decoding the bundles and atlases on workers as the game wakes;
    // start-up then takes each in its turn (one still on its way, once it is there).
    void StartContentLoads();
    // Starts the content's loads before the game object exists, so that they run while a
    // window opens instead of after it. Only where every file is there from the start (not
    // in a browser) and on the real clock.
    static void StartContentLoadsEarly();
    // The early loads nobody took (a run that opened another scene), ended before the
    // process is: no worker may outlive what it reads into.
    static void DropEarlyContentLoads();
    // Takes the thumbnails, the campaign's pictures and the music that arrive after the
    // start (a browser's first visit), each as it comes.
    engine::Task TakeLateContent();
    static std::string GetLargeImageDir();
    static std::string GetSmallImageDir();
    static void SortLevelFiles();
    static void SortStringList(std::vector<std::string>& list);
    static int CompareFileName(const std::string& strA, const std::string& strB);
    static std::shared_ptr<engine::Texture> LoadImageFromFile(const std::string& path);
    engine::Task UpdatePackedTexture();
    static std::shared_ptr<engine::Sprite> GetSpriteFromPackedTexture(int index);

    // Puts every static store of the shell and the services back to its value at the
    // start of a process: the game object's fields, the user data, the language tables,
    // the old records, the advert unit ids, the managers' ready flags, the developer
    // toast switch, the advert stand-in's settings and the services' link. Tests call
    // it so that each starts like a new process.
    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // Watches the loading task only until start-up has ended.
    bool NeedsNextFrame() const override { return !mIsReady && !mStartupFailure; }

private:
    // Hands the services what they read of the game: its ready flag, the sound bundle,
    // the sound switch, the audio manager, the advert unit ids, the rewarded video's
    // credit and the interstitial clock.
    static void LinkServices();
    engine::Task LoadGame();
    static void FailStartup(std::string reason, bool languageTables = false);
    // Counts the levels; false, and start-up failed, when there is none.
    bool CountLevels();
    // An atlas of the game object and its name.
    using AtlasSlot = std::pair<std::shared_ptr<engine::SpriteAtlas>*, const std::string*>;
    using AtlasDecoding = std::optional<engine::BackgroundJob<std::shared_ptr<engine::SpriteAtlas>>>;
    // Loads those of `atlases` that are missing, each once its file is there; `ok` is false,
    // and start-up failed, when one cannot be read.
    engine::Task LoadAtlases(std::vector<AtlasSlot> atlases, bool& ok);
    // Takes one atlas from its decoding (started here once its file is there, when it was
    // not yet), then waits its frame; `ok` is false, and start-up failed, when it cannot be read.
    engine::Task TakeAtlas(AtlasSlot atlas, AtlasDecoding& decoding, bool& ok);
    void SetLoadingStep(int step) { mLoadingStep = step; }

    static inline engine::Ref<Game> mInstance;
    int mLoadingStep = 0;
    // What start-up left to the late content's task.
    bool mHomeAtlasesLater = false;
    bool mLevelPicturesLater = false;
    bool mMusicLater = false;
    engine::TaskHandle mLoading;
    struct ContentLoads;
    static std::shared_ptr<ContentLoads> NewContentLoads();
    // Owned by the game, so that no worker outlives it.
    std::shared_ptr<ContentLoads> mContentLoads;
    // Started before the game object exists; its first StartContentLoads takes them.
    static std::shared_ptr<ContentLoads> sEarlyContentLoads;
};

// The picture selector's listener: hands each picked path to the game's message list.
class ImageSelectorAndroidJavaListener {
public:
    explicit ImageSelectorAndroidJavaListener(std::shared_ptr<ImageSelectorMessages> messages)
        : messages_(std::move(messages)) {}
    void OnImagePicked(const std::string& image_full_name) const { messages_->Append(image_full_name); }

private:
    std::shared_ptr<ImageSelectorMessages> messages_;
};
