/*
 * Checks that the generated sound and language bundles hold what the game needs. Each test takes a
 * game object without its loading task, hands it one bundle, adds the manager that reads it and
 * runs frames until that manager should be ready. The bundle has to be in place before the
 * manager's first frame.
 */
#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioDevice.h"
#include "engine/io/DataFolder.h"
#include "services/AudioManager.h"
#include "shell/Game.h"
#include "shell/LanguageManager.h"
#include "tests/shell/GameFixture.h"

namespace {

// The bundles this build generated, loaded the way the game loads them.
class ShippedContentTest : public GameFixture {
protected:
    static std::shared_ptr<engine::AssetBundle> Load(const std::string& name) {
        std::string error;
        auto bundle = engine::AssetBundle::LoadFromFile(engine::JoinPath(engine::AssetsFolder::StreamingAssets(), name), error);
        // An EXPECT, because ASSERT cannot be used in a function that returns a value. A failed
        // load therefore comes back as null.
        EXPECT_NE(bundle, nullptr) << name << ": " << error;
        return bundle;
    }
};

TEST_F(ShippedContentTest, SoundBundleGivesFourPlayableClips) {
    Game* game = GameWithoutLoading();
    game->mSoundAssetBundle = Load("sound");
    ASSERT_NE(game->mSoundAssetBundle, nullptr);
    AudioManager* manager = game->gameObject()->AddComponent<AudioManager>();
    RunFrames(6);
    ASSERT_TRUE(AudioManager::mIsReady);
    for (const auto& source : {manager->source_music, manager->source_click, manager->source_move, manager->source_win}) {
        ASSERT_TRUE(source);
        ASSERT_NE(source->clip, nullptr);
        EXPECT_GT(source->clip->lengthSeconds(), 0.02) << source->clip->name();
    }
    // The two limits would also expose clips that were swapped: the click must stay under a
    // second, the music last over ten.
    EXPECT_LT(manager->source_click->clip->lengthSeconds(), 1.0);
    EXPECT_GT(manager->source_music->clip->lengthSeconds(), 10.0);
    // Waiting first gives the audio work time to finish, so its errors are in the log before the
    // last check reads it.
    ASSERT_TRUE(engine::AudioDevice::Instance().WaitUntilSettled());
    EXPECT_NE(manager->source_music->clip->music(), nullptr) << "the mixer streams the shipped music";
    EXPECT_FALSE(engine::Log::ContainsError("audio"));
}

TEST_F(ShippedContentTest, LanguageBundleFillsAllThreeTables) {
    LanguageManager::mEnglish.clear();
    LanguageManager::mChinese.clear();
    LanguageManager::mChineseTraditional.clear();
    // Set before the manager is added, so that it picks simplified Chinese, which the last check
    // confirms.
    platform_->language = "ChineseSimplified";
    Game* game = GameWithoutLoading();
    game->mLanguageAssetBundle = Load("language");
    game->gameObject()->AddComponent<LanguageManager>();
    RunFrames(2);
    ASSERT_TRUE(LanguageManager::mIsReady);
    EXPECT_EQ(LanguageManager::mAllLanguages.size(), 3u);
    EXPECT_FALSE(LanguageManager::mChineseTraditional.empty());
    // Equal sizes reveal a key that was added to one table and forgotten in the other.
    EXPECT_EQ(LanguageManager::mChinese.size(), LanguageManager::mEnglish.size());
    EXPECT_EQ(LanguageManager::GetStringByKey("practice"), "练习");
}

}  // namespace
