/*
 * Creates the one Game object, runs the start-up and connects the services to it. Instance() makes
 * the component; Awake sets up the links, notices, preferences and user data and begins the
 * content loads; Start runs LoadGame, a task that goes on over several frames. A failed step
 * records a StartupFailure and ends the task, and Update turns an exception in it into the same
 * kind of failure. Success is told by mIsReady, which the services read through GameLink.
 */
#include "shell/Game.h"

#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/platform/AdvertSdk.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "services/AdsController.h"
#include "services/AndroidTool.h"
#include "services/AudioManager.h"
#include "services/GameLink.h"
#include "shell/GameConstValue.h"
#include "shell/LanguageManager.h"
#include "shell/SaveNotice.h"
#include "shell/LegacyMigration.h"
#include "shell/Preferences.h"
#include "shell/Setting.h"
#include "shell/UserData.h"
#include "shell/ReplayToWatch.h"
#include "shell/StartPuzzleCode.h"
#include "shell/StoredFile.h"
#include "shell/Verotile_UserData.h"

namespace {

// LoadGame counts its steps from 1 to this number, and LoadingProgress divides by it: step 4 reads
// as 0.4. A step added there has to be counted here.
constexpr int kLoadingSteps = 10;

}  // namespace

Game* Game::Instance() {
    // Raised before the component is made, because Awake destroys a Game that finds it still down.
    mIsFirstlyCreatedFromInstance = true;
    if (mInstance) return mInstance.get();
    engine::World* world = engine::World::Current();
    if (world != nullptr) {
        // Copies that came with a scene, inactive ones included, go before the real one is added.
        for (Game* stray : world->FindComponents<Game>(true)) world->Destroy(stray);
        engine::GameObject* object = world->CreateObject("Game");
        mInstance = object->AddComponent<Game>();
        if (!mInstance) engine::Log::Error("Cannot create Game Instance!!!");
        world->DontDestroyOnLoad(object);
    } else {
        engine::Log::Error("Cannot create Game Instance!!!");
    }
    return mInstance.get();
}

void Game::Awake() {
    mTimeOnLastInterstitialAdShown = 0.0f;
    mPersistentDataPath = engine::DataFolder::Path();
    engine::Log::Info("persistent data path: " + mPersistentDataPath);
    if (!mIsFirstlyCreatedFromInstance) {
        world().Destroy(this);
        return;
    }
    // Created while a scene is built, the component wakes after Instance() has kept it:
    // it is then the instance itself, and it still has everything to load.
    if (Game* existing = mInstance.get(); existing != nullptr && existing != this) {
        // On the instance's own object the component goes only if there really are two; on another
        // object it is a copy in any case.
        if (existing->gameObject() == gameObject()) {
            const auto count = gameObject()->GetComponents<Game>().size();
            engine::Log::Info("Game components on the game object: " + std::to_string(count));
            if (count >= 2) world().Destroy(this);
        } else {
            world().Destroy(this);
        }
        return;
    }
    LinkServices();
    // A data file that the game must leave alone says so on screen in a development build.
    shell::SetUnavailableFileNotice([](const std::string& message) { AndroidTool::ToastDeveloperMessage(message, true); });
    shell::WatchSaves([](const std::string& text) { AndroidTool::ToastUserMessage(text, true); });
    // The notices above are installed first, so that trouble met while these files are read or
    // saved can reach the screen.
    shell::Preferences::Load();
    LoadUserDataCarryingLegacyRecords();
    StartContentLoads();
}

void Game::LinkServices() {
    // The functions fill GameLink's fields by position, so their order must follow the
    // declaration: swapping the two advert ids would still compile. Each looks the game up when
    // called and holds no pointer to it.
    GameLink::Install({
        [] { return mIsReady; },
        [] {
            const Game* game = Instance();
            return game != nullptr ? game->mSoundAssetBundle : nullptr;
        },
        [] { return Verotile_UserData::mSoundStatus; },
        []() -> AudioManager* {
            Game* game = Instance();
            return game != nullptr ? game->mAudioManager.get() : nullptr;
        },
        [] { return GameConstValue::InterstitialID_Ads; },
        [] { return GameConstValue::VideoID_Ads; },
        [] { Verotile_UserData::RewardHints(GameConstValue::RewardHintsPerVideo); },
        [](float time) {
            if (Game* game = Instance()) game->mTimeOnLastInterstitialAdShown = time;
        },
        []() -> std::shared_ptr<engine::AssetBundle> {
            const Game* game = Instance();
            if (game == nullptr) return nullptr;
            // The music's own bundle is used once it is there. While it is still to come the
            // answer is null, and just a build without late music falls back to the sound bundle.
            if (game->mMusicAssetBundle || game->mMusicLater) return game->mMusicAssetBundle;
            return game->mSoundAssetBundle;
        },
    });
}

void Game::PlayMusic(bool play) {
    if (AudioManager* audio = mAudioManager.get()) audio->PlayMusic(play);
}

void Game::ApplyVolumes() {
    const shell::PreferenceValues& chosen = shell::Preferences::Current();
    if (AudioManager* audio = mAudioManager.get()) audio->SetVolumes(chosen.musicVolume, chosen.soundVolume);
}

void Game::Start() {
    if (mInstance.get() != this) return;  // a stray copy on its way out
    mLoading = StartTask(LoadGame());
}

void Game::FailStartup(std::string reason, bool languageTables) {
    // The first failure stands; later ones are often its consequences and would hide the cause.
    if (mStartupFailure) return;
    engine::Log::Error("start-up stopped: " + reason);
    mStartupFailure = StartupFailure{std::move(reason), languageTables};
}

void Game::Update() {
    if (mIsReady || mStartupFailure) return;
    // An exception inside the task does not surface by itself, so it is asked for each frame until
    // the game is ready or has failed.
    if (const std::string exception = mLoading.Exception(); !exception.empty())
        FailStartup("An unexpected error stopped the start: " + exception + ".");
}

engine::Task Game::LoadGame() {
    SetLoadingStep(1);
    co_await LoadAssetBundleLanguage();
    // The awaited loads report trouble through mStartupFailure and not by a result, so it is
    // checked after them before anything uses what they loaded.
    if (mStartupFailure) co_return;

    SetLoadingStep(2);
    mLanguageManager = gameObject()->AddComponent<LanguageManager>();
    co_await engine::NextFrame();

    SetLoadingStep(3);
    co_await LoadAssetBundle();
    if (mStartupFailure) co_return;

    SetLoadingStep(4);
    while (!LanguageManager::mIsReady) co_await engine::NextFrame();
    // Every other table falls back to English; without it no screen has its words.
    if (LanguageManager::mEnglish.empty()) {
        FailStartup("The game's texts are damaged: the English language table could not be read.", true);
        co_return;
    }
    shell::TellPendingSaveFailure();

    SetLoadingStep(5);
    mAudioManager = gameObject()->AddComponent<AudioManager>();
    co_await engine::NextFrame();

    SetLoadingStep(6);
    while (!AudioManager::mIsReady) co_await engine::NextFrame();
    // Before the audio manager exists this call would do nothing, so the chosen volumes are
    // applied here, ahead of the first music.
    ApplyVolumes();

    SetLoadingStep(7);
    // Without the thumbnails yet the levels are counted when they come.
    if (!mHomeAtlasesLater && !CountLevels()) co_return;
    co_await LoadLevelStatusList();

    SetLoadingStep(8);
    GetImageSelector();
    GetLargeImageDir();
    GetSmallImageDir();

    SetLoadingStep(9);
    mIsReady = true;

    SetLoadingStep(kLoadingSteps);
    PlayMusic(Verotile_UserData::mMusicStatus);
    // Content that comes late is fetched by a task of its own, after the game is ready, so the
    // loading screen does not wait for it.
    if (mHomeAtlasesLater || mLevelPicturesLater || mMusicLater) StartTask(TakeLateContent());
}

float Game::LoadingProgress() const {
    return static_cast<float>(mLoadingStep) / static_cast<float>(kLoadingSteps);
}

void Game::LoadAdsController() {
    // A second call adds no second controller.
    if (mAdsController) return;
    mAdsController = gameObject()->AddComponent<AdsController>();
}

void Game::GetImageSelector() {
    engine::Platform& platform = engine::Platform::Current();
    ImageSelectorClass = platform.HasImageSelector() ? &platform : nullptr;
    if (ImageSelectorClass == nullptr) {
        engine::Log::Info("no picture selector on this platform");
        return;
    }
    // An existing list is kept when this runs again, so messages already waiting in it are not
    // lost.
    if (!mAndroidJavaImageSelectorMessageList) mAndroidJavaImageSelectorMessageList = std::make_shared<ImageSelectorMessages>();
    mImageSelectorInstance = ImageSelectorClass;
    // The listener holds the list itself, not the game object: it runs on the selector's
    // thread, where reaching the game object would not be safe.
    ImageSelectorAndroidJavaListener listener(mAndroidJavaImageSelectorMessageList);
    mImageSelectorInstance->SetImagePickedListener(
        [listener](const std::string& path) { listener.OnImagePicked(path); });
}

// Puts the state that outlives a Game object back to its values before the first start. With the
// creation flag down, the next Game has to come from Instance() again.
void Game::ResetStatics() {
    mIsFirstlyCreatedFromInstance = false;
    mIsReady = false;
    mCurrentLevelType = core::LevelType::Enum_3x3;
    mCurrentLevelNumber = 1;
    mLevelCount = 0;
    mLevelStatusList3x3.reset();
    mLevelStatusList4x4.reset();
    mLevelStatusList5x5.reset();
    mLevelStatusList6x6.reset();
    mInstance = nullptr;
    mStartupFailure.reset();
    shell::gStartPuzzleCode.reset();
    shell::gStartPuzzleCodeRefused.reset();
    shell::gReplayToWatch.reset();
    Verotile_UserData::ResetStatics();
    LanguageManager::ResetStatics();
    UserData::ResetInstance();
    Setting::ResetInstance();
    GameConstValue::InterstitialID_Ads.clear();
    GameConstValue::VideoID_Ads.clear();
    AudioManager::mIsReady = false;
    AndroidTool::mShowDevelopmentToastMessage = false;
    engine::AdvertSdk::Reset();
    // From here on the services read the link's defaults, a game that is not ready, until the next
    // Awake installs its functions.
    GameLink::Reset();
    shell::ForgetUnavailableFiles();
    shell::ForgetSaveFailures();
    shell::Preferences::ResetStatics();
}
