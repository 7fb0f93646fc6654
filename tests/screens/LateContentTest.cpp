/*
 * Plays a staged download by giving the game an assets folder in which some files are absent and
 * marked as still arriving. The fixture fills that folder with links to the real assets and small
 * bundles cut from them, and points the engine at it before a game starts. Each test then delivers
 * chosen files, which puts them in place and takes off their mark, and runs frames until the game
 * has reacted. The tests cover the tutorial, the way to home and an opened level.
 */
#include <filesystem>
#include <string>

#include "GameSceneFixture.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/io/DataFolder.h"
#include "engine/ui/Text.h"
#include "screens/main/MainController.h"
#include "services/AudioManager.h"
#include "shell/SceneFlow.h"

namespace {

namespace fs = std::filesystem;

// A browser's first visit: the game starts on what the tutorial shows, while the
// thumbnails, the campaign's pictures and the music (a bundle of its own) are on their way.
class LateContentTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // Read before the override at the end of SetUp, because the links and the cut bundles take
        // their content from this folder.
        real_ = engine::AssetsFolder::Path();
        assets_ = folder_ / "assets";
        fs::create_directories(assets_ / "streaming");
        fs::create_directories(assets_ / "resources");
        fs::create_directory_symlink(real_ / "fonts", assets_ / "fonts");
        for (const char* file : {"resources/main", "resources/abc", "streaming/language", "streaming/sound"})
            fs::create_symlink(real_ / file, assets_ / file);
        // Only entry 1 of the large bundle is there from the start, so level 1 has its picture
        // while level 2 must wait for streaming/large.
        WriteBundleOf("large", "1", "streaming/first");
        // These paths don't exist on disk yet. Deliver erases the same string, so both must build
        // it from assets_ in the same way.
        for (const char* file : {"resources/home", "resources/small", "streaming/large", "streaming/music"})
            platform_->arriving.insert((assets_ / file).string());
        engine::AssetsFolder::SetOverride(assets_);
    }
    void TearDown() override {
        // The override is set through a static call and would otherwise outlast this fixture and
        // reach later tests.
        engine::AssetsFolder::ClearOverride();
        GameSceneFixture::TearDown();
    }

    // One entry of a shipped bundle, alone in a bundle of its own.
    void WriteBundleOf(const std::string& bundle, const std::string& entry, const std::string& file) const {
        std::string error;
        const auto source = engine::AssetBundle::LoadFromFile((real_ / "streaming" / bundle).string(), error);
        ASSERT_TRUE(source) << error;
        const auto bytes = source->LoadBytes(entry);
        ASSERT_TRUE(bytes) << entry;
        engine::BundleWriter writer;
        // The entry keeps its source type, so the copy differs from the shipped bundle only in
        // what lies beside it.
        writer.Add(entry, source->Find(entry)->type, *bytes);
        ASSERT_TRUE(writer.Write((assets_ / file).string()));
    }
    void Deliver(const std::string& file) {
        if (file == "streaming/music") {
            WriteBundleOf("sound", "music", file);
        } else {
            fs::create_symlink(real_ / file, assets_ / file);
        }
        // The mark goes last, once the file is in place, so a path is never both unmarked and
        // absent.
        platform_->arriving.erase((assets_ / file).string());
    }

    engine::GameObject* PictureWait() const { return runner_->Find("PictureWait"); }

    fs::path real_;
    fs::path assets_;
};

TEST_F(LateContentTest, TheTutorialPlaysBeforeTheRestArrivesWhichComesAsItCan) {
    ASSERT_TRUE(StartGame([] { return engine::Log::Contains("CreateCurrentGame Finished"); }, 300));
    EXPECT_TRUE(InScene(kSceneNameBeginner));
    Game* game = Game::Instance();
    EXPECT_FALSE(Game::HasLevelCatalogue());
    EXPECT_FALSE(game->mSmallSpriteAtlas);
    EXPECT_FALSE(game->mHomeSpriteAtlas);
    // Level 1 comes from streaming/first; level 2 is the first that depends on the undelivered
    // bundle.
    EXPECT_FALSE(game->IsLevelPictureArriving(1));
    EXPECT_TRUE(game->IsLevelPictureArriving(2));
    EXPECT_FALSE(game->mAudioManager->source_music);
    EXPECT_TRUE(game->mAudioManager->source_click);
    EXPECT_EQ(PictureWait(), nullptr);

    for (const char* file : {"streaming/music", "resources/home", "resources/small", "streaming/large"}) Deliver(file);
    ASSERT_TRUE(runner_->RunUntil([&] { return Game::HasLevelCatalogue() && !game->IsLevelPictureArriving(30); }, 60));
    EXPECT_EQ(Game::mLevelCount, 30);
    EXPECT_TRUE(game->mHomeSpriteAtlas);
    // Music is waited for separately, since the catalogue and pictures can be complete before its
    // source exists and plays.
    ASSERT_TRUE(runner_->RunUntil([&] {
        const auto& music = game->mAudioManager->source_music;
        return music && music->isPlaying();
    }, 60));
    // Waiting for a late file must not be logged as an error at any point of the run.
    for (const auto& line : engine::Log::Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(LateContentTest, HomeWaitsOnTheLoadingScreenForTheThumbnails) {
    Verotile_UserData::SetBeginnerPassed(true);
    // Waits for readiness, not for the home scene, which can't open until both atlases are
    // delivered.
    ASSERT_TRUE(StartGame([] { return Game::mIsReady; }, 240));
    runner_->RunFrames(30);
    EXPECT_TRUE(InScene(GameConstValue::SceneNameLoading));
    Deliver("resources/small");
    runner_->RunFrames(30);
    EXPECT_TRUE(InScene(GameConstValue::SceneNameLoading));  // and home's own atlas
    Deliver("resources/home");
    ASSERT_TRUE(runner_->RunUntil([&] { return InScene(GameConstValue::SceneNameHome); }, 60));
    EXPECT_EQ(Game::mLevelCount, 30);
}

TEST_F(LateContentTest, ALevelOpenedBeforeItsPictureShowsTheWaitAndThenThePicture) {
    Verotile_UserData::SetBeginnerPassed(true);
    (void)Verotile_UserData::SetMusicStatus(false, true);
    // Home's two atlases are delivered before the start, leaving the large pictures and the music
    // outstanding.
    Deliver("resources/home");
    Deliver("resources/small");
    ASSERT_TRUE(StartGame([&] { return InScene(GameConstValue::SceneNameHome); }, 240));
    // Level 1 would find its picture in streaming/first and show no wait.
    Game::mCurrentLevelNumber = 2;
    world_->LoadScene(GameConstValue::SceneNameMain);
    runner_->RunFrames(20);
    ASSERT_NE(PictureWait(), nullptr);
    EXPECT_EQ(PictureWait()->GetComponent<engine::Text>()->text, "Loading picture…");
    const auto* main = world_->Find(GameLogicBase::kMainCameraName)->GetComponent<MainController>();
    EXPECT_TRUE(main->mBlockList.empty());

    Deliver("streaming/large");
    // The controller found before the delivery is the one that becomes ready, so the board is
    // built without loading the scene again.
    ASSERT_TRUE(runner_->RunUntil([&] { return main->mGameStatus == GameStatus::Enum_Ready; }, 300));
    EXPECT_EQ(PictureWait(), nullptr);
    EXPECT_FALSE(main->mBlockList.empty());
    for (const auto& line : engine::Log::Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
