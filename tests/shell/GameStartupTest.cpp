/*
 * Runs the start-up from the loading scene to the tutorial or home and checks the static state and
 * files it leaves. Loading leads to the tutorial until the beginner flag is set, then to home; a
 * play screen made too early sends the world back to loading. Further tests give it damaged or
 * unreadable files, or check that one game object survives and that the statics can be reset.
 * Start-up takes many frames, so the tests tick the world through RunUntilScene.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "GameTestSupport.h"
#include "engine/io/AtomicFile.h"
#include "services/AndroidTool.h"
#include "services/AudioManager.h"
#include "services/GameLink.h"
#include "shell/GameConstValue.h"
#include "shell/LanguageManager.h"
#include "shell/LoadingController.h"
#include "shell/SceneFlow.h"
#include "shell/StoredRecords.h"
#include "shell/Verotile_UserData.h"

namespace {

// A play screen as far as start-up is concerned: it falls back to loading when created early.
struct PlayScreenStub : engine::Component {
    void Awake() override { OpenLoadingSceneUnlessReady(world()); }
};

class StartupTest : public GameObjectFixture {
protected:
    // The loading scene gets its real controller; the other three hold a stub, so start-up can end
    // there without building their screens.
    void SetUp() override {
        GameObjectFixture::SetUp();
        world_->RegisterScene(GameConstValue::SceneNameLoading, [](engine::World& world) {
            world.CreateObject("LoadingController")->AddComponent<LoadingController>();
        });
        for (const std::string& name : {GameConstValue::SceneNameHome, kSceneNameBeginner, GameConstValue::SceneNameMain}) {
            world_->RegisterScene(name, [](engine::World& world) {
                world.CreateObject("Controller")->AddComponent<PlayScreenStub>();
            });
        }
    }

    // Runs frames until the scene is `name`; on the virtual clock bundles that load on a
    // worker thread are waited for where they are polled, so start-up takes a fixed number of frames.
    bool RunUntilScene(const std::string& name) {
        // Stops after 240 frames; a start that hangs then reports its progress and the logged
        // errors, and the false result lets ASSERT_TRUE end the test.
        for (int frame = 0; frame < 240 && world_->sceneName() != name; ++frame) world_->Tick();
        if (world_->sceneName() == name) return true;
        Game* game = Game::Instance();
        ADD_FAILURE() << "stuck in " << world_->sceneName() << " at loading progress "
                      << (game ? game->LoadingProgress() : -1.0f);
        for (const auto& line : engine::Log::Lines()) {
            if (line.level == engine::LogLevel::Error) ADD_FAILURE() << line.text;
        }
        return false;
    }
};

TEST_F(StartupTest, FirstStartOpensTheTutorialAndLoadsEverything) {
    world_->LoadSceneNow(GameConstValue::SceneNameLoading);
    ASSERT_TRUE(RunUntilScene(kSceneNameBeginner));
    Game* game = Game::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(Game::mIsReady);
    EXPECT_FLOAT_EQ(game->LoadingProgress(), 1.0f);
    EXPECT_GE(Game::mLevelCount, 30);
    EXPECT_TRUE(game->mHomeSpriteAtlas && game->mMainSpriteAtlas && game->mABCSpriteAtlas && game->mSmallSpriteAtlas);
    EXPECT_TRUE(game->mLargeImageAssetBundle && game->mSoundAssetBundle && game->mLanguageAssetBundle);
    EXPECT_TRUE(game->mAudioManager && game->mLanguageManager);
    EXPECT_EQ(game->gameObject()->name(), "Game");
    for (const char* size : {"3x3", "4x4", "5x5", "6x6"}) {
        EXPECT_TRUE(std::filesystem::exists(DataFile(std::string("level_status_") + size))) << size;
        // The digit of the size doubles as the enum value: '3' - '0' is 3, which the cast takes as
        // the 3x3 level type.
        EXPECT_EQ(Game::LevelStatusList(static_cast<core::LevelType>(size[0] - '0'))->value(), std::vector<int>{});
    }
    EXPECT_TRUE(std::filesystem::is_directory(DataFile("gallery/large")));
    EXPECT_TRUE(std::filesystem::is_directory(DataFile("gallery/small")));
    EXPECT_TRUE(std::filesystem::exists(UserDataPath()));
    EXPECT_EQ(game->mImageSelectorInstance, &engine::Platform::Current());
}

TEST_F(StartupTest, PassedTutorialOpensHomeAndEarlyScreensGoThroughLoading) {
    Verotile_UserData::SetBeginnerPassed(true);
    // A restarted process that comes back straight into a play screen.
    world_->LoadSceneNow(GameConstValue::SceneNameMain);
    // One tick is enough for the stub to turn an early play screen back to loading.
    world_->Tick();
    EXPECT_EQ(world_->sceneName(), GameConstValue::SceneNameLoading);
    ASSERT_TRUE(RunUntilScene(GameConstValue::SceneNameHome));
    RunFrames(5);
    EXPECT_EQ(world_->sceneName(), GameConstValue::SceneNameHome);  // and stays there
    world_->LoadScene(GameConstValue::SceneNameMain);
    RunFrames(2);
    EXPECT_EQ(world_->sceneName(), GameConstValue::SceneNameMain);  // ready now: no detour
}

// Play screens' builders reach the game object for sprites, so it may first be made while
// a scene is built; it must still read the player's data.
TEST_F(StartupTest, GameObjectFirstMadeByASceneBuilderLoadsTheUserData) {
    Verotile_UserData::SetBeginnerPassed(true);
    // The flag is dropped from memory but not from the file, so finding it true at the end shows
    // that the file was read.
    Verotile_UserData::ResetStatics();  // a new process: nothing read yet
    world_->RegisterScene("built-with-game", [](engine::World& world) {
        Game::Instance();
        world.CreateObject("Controller")->AddComponent<PlayScreenStub>();
    });
    world_->LoadSceneNow("built-with-game");
    ASSERT_TRUE(RunUntilScene(GameConstValue::SceneNameHome));
    EXPECT_TRUE(Verotile_UserData::mBeginnerPassed);
}

// Damaged files are set aside under a .bad name and start-up goes on. The progress file is written
// anew with an empty list, which decodes; the user data is XML cut off inside a closing tag.
TEST_F(StartupTest, DamagedFilesDoNotStopStartUp) {
    const std::string progress = DataFile("level_status_5x5");
    ASSERT_TRUE(engine::WriteFileAtomically(progress, "this is not a binary object stream"));
    ASSERT_TRUE(engine::WriteFileAtomically(UserDataPath(), "<root><coin>12</co"));
    world_->LoadSceneNow(GameConstValue::SceneNameLoading);
    ASSERT_TRUE(RunUntilScene(kSceneNameBeginner));
    EXPECT_TRUE(Game::mIsReady);
    EXPECT_TRUE(std::filesystem::exists(progress + ".bad"));
    EXPECT_EQ(Game::mLevelStatusList5x5.value(), std::vector<int>{});
    EXPECT_TRUE(engine::Log::ContainsError("level_status_5x5"));
    std::vector<std::uint8_t> rewritten;
    ASSERT_TRUE(engine::ReadWholeFile(progress, rewritten));
    EXPECT_EQ(shell::DecodeIntList(rewritten).value(), std::vector<std::int32_t>{});
    EXPECT_TRUE(std::filesystem::exists(UserDataPath() + ".bad"));
}

// The cases end differently. The 3x3 link stays as it is and saving to it is refused with an
// error, though the list in memory still takes level 2. The directories in place of the 4x4 file
// and the user data are moved to .bad names, and regular files take their place.
TEST_F(StartupTest, FilesThatCannotBeReadAreNeitherFatalNorWrittenOver) {
    const std::string progress = DataFile("level_status_3x3");
    // The link points to its own name, so opening it fails with a loop for any user.
    std::filesystem::create_symlink("level_status_3x3", progress);  // cannot be opened, even by root
    std::filesystem::create_directory(DataFile("level_status_4x4"));
    std::filesystem::remove(UserDataPath());
    std::filesystem::create_directory(UserDataPath());
    Verotile_UserData::loadUserData();
    EXPECT_EQ(Verotile_UserData::mUserCoins, Verotile_UserData::DEFAULT_COINS);
    world_->LoadSceneNow(GameConstValue::SceneNameLoading);
    ASSERT_TRUE(RunUntilScene(kSceneNameBeginner));
    EXPECT_EQ(Game::mLevelStatusList3x3.value(), std::vector<int>{});
    Game::AddFinishedLevel(core::LevelType::Enum_3x3, 2);
    EXPECT_EQ(Game::mLevelStatusList3x3.value(), std::vector<int>{2});
    EXPECT_TRUE(std::filesystem::is_symlink(progress));
    EXPECT_TRUE(engine::Log::ContainsError("not saved, " + progress));
    EXPECT_TRUE(std::filesystem::is_directory(DataFile("level_status_4x4.bad")));
    EXPECT_TRUE(std::filesystem::is_regular_file(DataFile("level_status_4x4")));
    EXPECT_TRUE(std::filesystem::is_directory(UserDataPath() + ".bad"));
    EXPECT_TRUE(std::filesystem::is_regular_file(UserDataPath()));
}

// Extra components remove themselves but leave their objects alone: Other still answers
// afterwards, and the first object keeps its one Game.
TEST_F(StartupTest, OnlyOneGameObjectSurvives) {
    Game* first = Game::Instance();
    EXPECT_EQ(Game::Instance(), first);
    // A game component made any other way removes itself.
    engine::GameObject* other = world_->CreateObject("Other");
    other->AddComponent<Game>();
    first->gameObject()->AddComponent<Game>();
    RunFrames(1);
    EXPECT_TRUE(other->GetComponents<Game>().empty());
    EXPECT_EQ(first->gameObject()->GetComponents<Game>().size(), 1u);
    EXPECT_EQ(Game::Instance(), first);
}

// Both paths arrive from another thread, and join makes sure that they were delivered before the
// list is read. Taking the first path also discards the second.
TEST_F(StartupTest, PickedPicturesAreHandedOverFirstOnly) {
    Game* game = Game::Instance();
    game->GetImageSelector();
    ASSERT_TRUE(game->mAndroidJavaImageSelectorMessageList);
    std::thread selector([this] {
        platform_->DeliverPickedImage("/pictures/first.png");
        platform_->DeliverPickedImage("/pictures/second.png");
    });
    selector.join();
    auto& messages = *game->mAndroidJavaImageSelectorMessageList;
    EXPECT_EQ(messages.TakeFirst(), "/pictures/first.png");
    EXPECT_EQ(messages.TakeFirst(), std::nullopt);

    platform_->imageSelectorAvailable = false;
    Game::ResetStatics();
    // The old world is destroyed before the new one is made; assigning directly would build the
    // second while the first still exists.
    world_.reset();
    world_ = std::make_unique<engine::World>();
    // A new game object has no selector yet, so the null below comes from the platform having none
    // to offer.
    Game* bare = Game::Instance();
    bare->GetImageSelector();
    EXPECT_EQ(bare->mImageSelectorInstance, nullptr);
}

}  // namespace

namespace {

// Statics outlive a world, so tests in one process would see each other's values without the
// reset. A full start and a few changes by hand fill them first, so the checks can tell a reset
// from values that were never set.
TEST_F(StartupTest, ResetStaticsStartsLikeANewProcess) {
    world_->LoadSceneNow(GameConstValue::SceneNameLoading);
    ASSERT_TRUE(RunUntilScene(kSceneNameBeginner));
    Verotile_UserData::RewardHints(5);
    Verotile_UserData::mReviewDialogPopupTickList = {1};
    AndroidTool::mShowDevelopmentToastMessage = true;
    Game::mCurrentLevelNumber = 7;

    Game::ResetStatics();
    EXPECT_FALSE(Game::mIsReady || LanguageManager::mIsReady || AudioManager::mIsReady);
    EXPECT_EQ(Game::mCurrentLevelNumber, 1);
    EXPECT_FALSE(Game::mLevelStatusList3x3.has_value());
    EXPECT_EQ(Verotile_UserData::mUserCoins, 0);
    EXPECT_TRUE(Verotile_UserData::mReviewDialogPopupTickList.empty());
    EXPECT_TRUE(LanguageManager::mEnglish.empty() && LanguageManager::mAllLanguages.empty());
    EXPECT_TRUE(GameConstValue::VideoID_Ads.empty());
    EXPECT_FALSE(AndroidTool::mShowDevelopmentToastMessage);
    // The game link can still be called after the reset: it reports not ready and no audio
    // manager.
    EXPECT_FALSE(GameLink::Current().isReady());
    EXPECT_EQ(GameLink::Current().audioManager(), nullptr);
}

}  // namespace
