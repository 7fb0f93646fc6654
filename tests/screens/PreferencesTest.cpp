/*
 * Runs the preferences panel of the home screen inside a headless game and checks both what it
 * shows and what ends up on disk. A test calls Start() to boot the game on the test's data folder,
 * reaches the panel through OpenPanel() or Panel(), and calls the handlers its buttons stand for.
 * Calling Start() again plays the part of a restart: world and statics are dropped, so only values
 * that reached the files can come back. Files that a start has to find must be written before
 * Start(), and references to a panel must not be used across a restart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameSceneFixture.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/ui/Button.h"
#include "screens/GameScenes.h"
#include "screens/Style.h"
#include "screens/home/PreferencesController.h"
#include "screens/widgets/KeysPanel.h"
#include "services/AudioManager.h"
#include "shell/Game.h"
#include "shell/GameConstValue.h"
#include "shell/LanguageManager.h"
#include "shell/Preferences.h"
#include "shell/SceneFlow.h"
#include "shell/StoredRecords.h"
#include "shell/Verotile_UserData.h"

namespace {

namespace fs = std::filesystem;

class PreferencesTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // With the flag unset a start leads to the tutorial, as the last test shows. Setting it
        // here lets Start() end on the home scene, where the panel is.
        Verotile_UserData::SetBeginnerPassed(true);
    }

    // A new process on the same data folder, from the loading screen to where it leads.
    void Start() {
        // The runner goes before the world it drives is replaced. StartGame has to supply a new
        // one, since runner_ is used again right after it.
        runner_.reset();
        world_ = std::make_unique<engine::World>();
        // Statics outlive the world, so without this reset the second start would still see the
        // first one's values and prove nothing about the files.
        Game::ResetStatics();
        ASSERT_TRUE(StartGame([this] { return Game::mIsReady && !InScene("loading"); }, 600));
        runner_->RunFrames(8);
    }

    // Looks the controller up on each call, because a language change or a restart builds the
    // scene again and a reference taken earlier would point at the old one.
    PreferencesController& Panel() {
        auto found = world_->FindComponents<PreferencesController>();
        EXPECT_EQ(found.size(), 1u);
        return *found.front();
    }

    // Opens the panel as the player does, from its button in the top bar.
    PreferencesController& OpenPanel() {
        engine::GameObject* button = world_->Find("TopBar/PreferencesButton", true);
        EXPECT_NE(button, nullptr);
        // Runs the click handler directly, without pointer input; the frames after it let the
        // panel come up before it is checked.
        button->GetComponent<engine::Button>()->onClick.Invoke();
        runner_->RunFrames(2);
        PreferencesController& panel = Panel();
        EXPECT_TRUE(panel.mPanel->activeSelf());
        return panel;
    }

    // A choice has no flag to read here, so the colour of its face tells whether it is the chosen
    // one.
    static bool Selected(const PreferencesController::Choice& choice) {
        return choice.face->color == style::kTeal;
    }

    // Names may hold folders, as "gallery/large/1" does, so these are created first. The temporary
    // stream closes at the end of its statement, so the whole text is on disk when the call
    // returns.
    void WriteText(const std::string& name, const std::string& text) {
        fs::create_directories(fs::path(DataFile(name)).parent_path());
        std::ofstream(DataFile(name), std::ios::binary) << text;
    }

};

TEST_F(PreferencesTest, ChoicesSurviveARestart) {
    Start();
    ASSERT_EQ(world_->sceneName(), GameConstValue::SceneNameHome);
    OpenPanel().SetAnimationSpeed(2);
    for (int i = 0; i < 3; ++i) Panel().MusicVolumeDown();
    for (int i = 0; i < 12; ++i) Panel().SoundVolumeDown();  // stops at 0
    // Index 3 is Traditional Chinese, stored under the name "ChineseTraditional" rather than as
    // its index, as the check after the restart shows.
    Panel().SetLanguage(3);
    runner_->RunFrames(8);  // the screen is built again in the new language, the panel open
    ASSERT_EQ(world_->sceneName(), GameConstValue::SceneNameHome);
    EXPECT_TRUE(Panel().mPanel->activeSelf());
    EXPECT_EQ(Panel().mLanguageChoices[3].label->text, "繁體中文");
    EXPECT_EQ(Panel().mSpeedChoices[2].label->text, "快速");

    // From here on the earlier panels are gone and the expected values can only come from what the
    // first run saved.
    Start();
    const shell::PreferenceValues& chosen = shell::Preferences::Current();
    EXPECT_EQ(chosen.animation, shell::AnimationSpeed::Fast);
    EXPECT_EQ(chosen.language, "ChineseTraditional");
    EXPECT_FLOAT_EQ(chosen.musicVolume, 0.7f);
    EXPECT_FLOAT_EQ(chosen.soundVolume, 0.0f);
    EXPECT_EQ(LanguageManager::GetStringByKey("preferences"), "設定");
    PreferencesController& panel = OpenPanel();
    EXPECT_TRUE(Selected(panel.mSpeedChoices[2]));
    EXPECT_FALSE(Selected(panel.mSpeedChoices[1]));
    EXPECT_TRUE(Selected(panel.mLanguageChoices[3]));
    EXPECT_EQ(panel.mMusicVolume.value->text, "70%");
    EXPECT_EQ(panel.mSoundVolume.value->text, "0%");
    EXPECT_FALSE(panel.mSoundVolume.down->interactable);  // nothing below 0 to go to
    EXPECT_TRUE(panel.mSoundVolume.up->interactable);
    EXPECT_TRUE(panel.mMusicVolume.down->interactable && panel.mMusicVolume.up->interactable);
    const AudioManager* audio = Game::Instance()->mAudioManager.get();
    ASSERT_NE(audio, nullptr);
    // A correct label is not enough: the loaded volumes must also reach the audio sources, music
    // and sound each to its own.
    EXPECT_FLOAT_EQ(audio->source_music->volume, 0.7f);
    EXPECT_FLOAT_EQ(audio->source_move->volume, 0.0f);

    // "system" gives the device its say again.
    panel.SetLanguage(0);
    runner_->RunFrames(8);
    EXPECT_EQ(LanguageManager::GetStringByKey("preferences"), "Preferences");
}

TEST_F(PreferencesTest, ADamagedFileStartsWithTheDefaults) {
    // The text breaks off inside an element. The "off" that can still be read must not be applied:
    // the values have to equal the defaults as a whole, with speed choice 1 selected rather than
    // 0.
    WriteText("preferences.xml", "<preferences><animation_speed>off");
    Start();
    EXPECT_EQ(shell::Preferences::Current(), shell::PreferenceValues{});
    EXPECT_TRUE(engine::Log::ContainsError("preferences.xml is damaged"));
    // The damaged file is set aside under a new name, so its content is not lost when defaults
    // take over.
    EXPECT_TRUE(fs::exists(DataFile("preferences.xml.bad")));
    EXPECT_TRUE(Selected(OpenPanel().mSpeedChoices[1]));
}

TEST_F(PreferencesTest, BackKeyClosesTheConfirmationThenThePanelThenQuits) {
    Start();
    PreferencesController& panel = OpenPanel();
    panel.OnClearDataButtonClicked();
    runner_->RunFrames(1);
    ASSERT_TRUE(panel.mClearPanel->activeSelf());
    // Each press may close one layer only, the topmost, which is why the panel is checked to be
    // still open after the confirmation has gone.
    runner_->PressKey(engine::Key::Escape);
    EXPECT_FALSE(panel.mClearPanel->activeSelf());
    EXPECT_TRUE(panel.mPanel->activeSelf());
    runner_->PressKey(engine::Key::Escape);
    EXPECT_FALSE(panel.mPanel->activeSelf());
    EXPECT_FALSE(platform_->quitRequested);
    runner_->PressKey(engine::Key::Escape);
    EXPECT_FALSE(platform_->quitRequested) << "a first back on home only asks to press again";
    runner_->PressKey(engine::Key::Escape);
    EXPECT_TRUE(platform_->quitRequested);
}

TEST_F(PreferencesTest, KeysButtonShowsTheKeysOverThePanel) {
    Start();
    PreferencesController& panel = OpenPanel();
    world_->Find("PreferencesPanel/Panel/KeysButton", true)->GetComponent<engine::Button>()->onClick.Invoke();
    runner_->RunFrames(2);
    const auto keys = world_->FindComponents<KeysPanel>();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_TRUE(keys.front()->isOpen());
    runner_->PressKey(engine::Key::Escape);  // the keys list takes it
    EXPECT_FALSE(keys.front()->isOpen());
    EXPECT_TRUE(panel.mPanel->activeSelf());
}

// Everything the player made goes, what is not the player's stays, the running game does
// not write the old values back, and the next start is a first start.
TEST_F(PreferencesTest, ClearMyDataThenAStartOpensTheTutorial) {
    Verotile_UserData::RewardHints(30);
    const std::vector<std::string> removed = {
        "level_status_3x3",      "level_status_5x5", "3x3/2",    "6x6/17",  "gallery/large/1",
        "gallery/small/1",       "solves.csv",       "userdata", "setting", "user_data_verotile.xml.bad",
        "level_status_4x4.bad.2"};
    for (const std::string& name : removed) WriteText(name, "x");
    const auto progress = shell::EncodeIntList({1, 2, 3});
    // Must follow the loop above, which put "x" into this same file. The three entries are the
    // ones counted after the start, which proves that the list was in memory before it is cleared.
    WriteDataFile("level_status_3x3", progress);
    const std::vector<std::string> kept = {"seed/cur_seed_4", "disrupt/5", "12.5.png"};
    for (const std::string& name : kept) WriteText(name, "x");
    Start();
    ASSERT_EQ(world_->sceneName(), GameConstValue::SceneNameHome);
    ASSERT_EQ(Game::mLevelStatusList3x3->size(), 3u);
    PreferencesController& panel = OpenPanel();
    // Off differs from the default, so finding it again after the clearing and after the restart
    // shows that preferences are kept.
    panel.SetAnimationSpeed(0);

    panel.OnClearDataButtonClicked();
    panel.OnClearDataCancelled();  // asks first: nothing is gone yet
    EXPECT_TRUE(fs::exists(DataFile("level_status_3x3")));
    panel.OnClearDataButtonClicked();
    panel.OnClearDataConfirmed();
    ASSERT_TRUE(runner_->RunUntil([this] { return world_->sceneName() == kSceneNameBeginner; }, 60));
    // The extra frames give the running game time to write old values back, if it were to do so,
    // before the files are checked.
    runner_->RunFrames(30);

    for (const std::string& name : removed) EXPECT_FALSE(fs::exists(DataFile(name))) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(DataFile(name))) << name;
    EXPECT_EQ(shell::Preferences::Current().animation, shell::AnimationSpeed::Off);
    EXPECT_EQ(Verotile_UserData::mUserCoins, Verotile_UserData::DEFAULT_COINS);
    EXPECT_FALSE(Verotile_UserData::mBeginnerPassed);
    EXPECT_TRUE(Game::mLevelStatusList3x3->empty());
    // The document holds the first start's values, not the old ones.
    Verotile_UserData::loadUserData();
    // Loading replaces the values in memory with those on disk, so these two checks concern the
    // saved document and not the statics checked above.
    EXPECT_EQ(Verotile_UserData::mUserCoins, Verotile_UserData::DEFAULT_COINS);
    EXPECT_FALSE(Verotile_UserData::mBeginnerPassed);

    Start();
    EXPECT_EQ(world_->sceneName(), kSceneNameBeginner);
    EXPECT_EQ(shell::Preferences::Current().animation, shell::AnimationSpeed::Off);
}

}  // namespace
