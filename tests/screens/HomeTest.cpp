/*
 * Tests the home screen: its cards, the level list, the bigger-boards chooser, the switches and
 * the Continue button, run headless over the game's content. SetUp makes the game ready, and Open
 * writes the finished lists and loads home, so data files and the Game statics that home reads
 * have to be set before Open. Tests then tap through the runner or call the controller directly,
 * and check the controller's fields, the Game statics and the calls and toasts recorded by the
 * platform. Much of the screen's work is spread over frames, so the numbers of frames run between
 * steps matter.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../shell/GameTestSupport.h"
#include "HomeSession.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectLayout.h"
#include "screens/home/PreviewButtonController.h"
#include "services/AndroidTool.h"
#include "shell/LanguageManager.h"
#include "shell/StoredRecords.h"

namespace {

class HomeTest : public GameObjectFixture {
protected:
    void SetUp() override {
        GameObjectFixture::SetUp();
        runner_ = std::make_unique<engine::HeadlessRunner>(*world_);
        RegisterGameScenes(*world_);
        // The play screens are others': stand-ins show that home opened them.
        for (const std::string& scene : {GameConstValue::SceneNameMain, GameConstValue::SceneNamePractice}) {
            world_->RegisterScene(scene, [](engine::World& w) { w.CreateObject("PlayScreen"); });
        }
        ASSERT_TRUE(StartReadyGame(*runner_));
        // The expected texts and wraps below are written for 30 levels a size: "12 / 30", 90
        // stars, level 31 as one too many.
        ASSERT_EQ(Game::mLevelCount, 30);
    }
    void TearDown() override {
        // The runner works on world_, so it goes before the base class takes the world down.
        runner_.reset();
        GameObjectFixture::TearDown();
    }

    // May be called several times in one test. Each call loads a new scene, so a controller
    // reference from an earlier call must not be used after it.
    HomeController& Open(const std::vector<std::vector<int>>& finished) {
        home_ = OpenHome(*runner_, finished);
        EXPECT_NE(home_, nullptr);
        return *home_;
    }

    // Bar width and height against the track's inner width and height (W - 2, H - 2).
    static void ExpectBar(const engine::Image& bar, float share) {
        const engine::Rect track = engine::LocalRectOf(*bar.gameObject()->parent());
        const float w = track.width - 2.0f, h = track.height - 2.0f;
        // The bar never gets narrower than it is high. With a track of 202 x 22, w is 200 and h is
        // 20: share 0 gives a 20 x 20 square, 0.4 gives 20 + 180 * 0.4 = 92, and 1 gives the full
        // 200.
        EXPECT_FLOAT_EQ(bar.gameObject()->rect().sizeDelta.x, h + (w - h) * share);
        EXPECT_FLOAT_EQ(bar.gameObject()->rect().sizeDelta.y, h);
    }

    engine::GameObject& Content() { return *home_->mContent; }

    std::unique_ptr<engine::HeadlessRunner> runner_;
    HomeController* home_ = nullptr;
};

// Each card starts on its first unfinished level, or level 1 when every level is done.
TEST_F(HomeTest, CardsStartOnTheFirstUnfinishedLevel) {
    // The 4x4 list has a gap: 1, 2, 3 and 5 are finished, so the card starts on level 4, while the
    // progress counts the entries and also gives 4. The 3x3 list keeps the two apart: level 13,
    // progress 12.
    HomeController& home = Open({Numbers(1, 12), {1, 2, 3, 5}, Numbers(1, 30), {}});
    // The cases hold references into the controller, so one loop can check the separate fields of
    // the four cards.
    const struct {
        int& number;
        engine::Ref<engine::Text>& level;
        engine::Ref<engine::Text>& progress;
        engine::Ref<engine::GameObject>& finished;
        engine::Ref<engine::Image>& bar;
        engine::Ref<engine::Image>& preview;
        int shown;
        const char* progressText;
        bool mark;
        float share;
    } cases[] = {
        {home.mCurLevelNumber3x3, home.mLevelText3x3, home.mProgressText3x3, home.mFinishedImage3x3,
         home.mBarImage3x3, home.mPreviewImage3x3, 13, "12 / 30", false, 12.0f / 30.0f},
        {home.mCurLevelNumber4x4, home.mLevelText4x4, home.mProgressText4x4, home.mFinishedImage4x4,
         home.mBarImage4x4, home.mPreviewImage4x4, 4, "4 / 30", false, 4.0f / 30.0f},
        // Every level finished: level 1 with its mark and a full bar.
        {home.mCurLevelNumber5x5, home.mLevelText5x5, home.mProgressText5x5, home.mFinishedImage5x5,
         home.mBarImage5x5, home.mPreviewImage5x5, 1, "30 / 30", true, 1.0f},
        // None finished: level 1, no mark, the bar an h x h square.
        {home.mCurLevelNumber6x6, home.mLevelText6x6, home.mProgressText6x6, home.mFinishedImage6x6,
         home.mBarImage6x6, home.mPreviewImage6x6, 1, "0 / 30", false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progressText);
        EXPECT_EQ(c.number, c.shown);
        EXPECT_EQ(c.level->text, "Level " + std::to_string(c.shown));
        EXPECT_EQ(c.progress->text, c.progressText);
        EXPECT_EQ(c.finished->activeSelf(), c.mark);
        ExpectBar(*c.bar, c.share);
        ASSERT_TRUE(c.preview->sprite);
        EXPECT_EQ(c.preview->sprite->name(), std::to_string(c.shown) + "(Clone)");
    }
}

// The cards fill one size a frame, 3x3 first.
TEST_F(HomeTest, CardsFillOneSizePerFrame) {
    // Loads the scene directly, because OpenHome runs eight frames, by which time all four cards
    // would be filled.
    world_->LoadScene(GameConstValue::SceneNameHome);
    runner_->RunFrames(2);  // the load, then the first frame of the scene
    auto* home = world_->FindComponents<HomeController>().front();
    EXPECT_EQ(home->mLevelText3x3->text, "Level 1");
    // An empty text marks a card whose turn has not come yet. The 3x3 card is filled in the second
    // frame, 4x4 in the third, and 5x5 is still waiting then.
    EXPECT_EQ(home->mLevelText4x4->text, "");
    runner_->RunFrames(1);
    EXPECT_EQ(home->mLevelText4x4->text, "Level 1");
    EXPECT_EQ(home->mLevelText5x5->text, "");
}

// Previous on level 1 wraps to the last level and next on the last back to 1; the choice
// follows, the progress stays. Scripts reach the same operations by name.
TEST_F(HomeTest, PreviousAndNextWrapRound) {
    // Only level 30 is finished, so the card starts on 1, and one step back lands on the one level
    // that shows the finished mark. The step forward has to hide the mark again.
    HomeController& home = Open({{30}, {}, {}, {}});
    ASSERT_EQ(home.mCurLevelNumber3x3, 1);
    home.OnPrevLevelButtonClicked(3);
    EXPECT_EQ(home.mCurLevelNumber3x3, 30);
    EXPECT_EQ(home.mLevelText3x3->text, "Level 30");
    EXPECT_TRUE(home.mFinishedImage3x3->activeSelf());
    EXPECT_EQ(home.mPreviewImage3x3->sprite->name(), "30(Clone)");
    EXPECT_EQ(Game::mCurrentLevelType, core::LevelType::Enum_3x3);
    EXPECT_EQ(Game::mCurrentLevelNumber, 30);
    EXPECT_EQ(home.mProgressText3x3->text, "1 / 30");
    ExpectBar(*home.mBarImage3x3, 1.0f / 30.0f);

    EXPECT_EQ(world_->boundOperations().Invoke(*world_, "HomeController.OnNextLevelButtonClicked", 3), "");
    EXPECT_EQ(home.mCurLevelNumber3x3, 1);
    EXPECT_FALSE(home.mFinishedImage3x3->activeSelf());
    EXPECT_EQ(Game::mCurrentLevelNumber, 1);

    // The argument is the board size, not a card's position. The 6x6 card starts on level 1, so
    // one step gives 2 and also makes 6x6 the current size.
    home.OnNextLevelButtonClicked(6);
    EXPECT_EQ(Game::mCurrentLevelType, core::LevelType::Enum_6x6);
    EXPECT_EQ(home.mCurLevelNumber6x6, 2);
    home.OnNextLevelButtonClicked(7);  // no card: nothing changes
    EXPECT_EQ(Game::mCurrentLevelType, core::LevelType::Enum_6x6);
}

TEST_F(HomeTest, PlayOpensTheCampaignOnTheCardsLevel) {
    HomeController& home = Open({Numbers(1, 6), {}, {}, {}});
    // Stepping the 4x4 card makes 4x4 the current size. Play on the 3x3 card must therefore set
    // both the size and the level from its own card: levels 1 to 6 are finished, so 7.
    runner_->Tap(runner_->CenterOnCanvas(*world_->Find("Card4x4/PictureRoom/NextButton")));
    EXPECT_EQ(home.mCurLevelNumber4x4, 2);
    runner_->Tap(runner_->CenterOnCanvas(*world_->Find("Card3x3/PlayButton")));  // home is gone after this
    EXPECT_EQ(Game::mCurrentLevelType, core::LevelType::Enum_3x3);
    EXPECT_EQ(Game::mCurrentLevelNumber, 7);
    EXPECT_EQ(world_->sceneName(), GameConstValue::SceneNameMain);
}

TEST_F(HomeTest, PracticeButtonOpensPractice) {
    Open({});
    runner_->Tap(runner_->CenterOnCanvas(*world_->Find("PracticeButton")));
    EXPECT_EQ(world_->sceneName(), GameConstValue::SceneNamePractice);
}

TEST_F(HomeTest, MapSizeChooserWrapsAndStartsAtLevelOne) {
    HomeController& home = Open({});
    // Sizes run from 3 to 9 and wrap at both ends: one more than 9 is 3, one less than 3 is 9.
    const struct {
        core::LevelType from;
        bool add;
        int expected;
    } cases[] = {{core::LevelType::Enum_9x9, true, 3}, {core::LevelType::Enum_3x3, false, 9},
                 {core::LevelType::Enum_5x5, true, 6}, {core::LevelType::Enum_7x7, false, 6}};
    for (const auto& c : cases) {
        Game::mCurrentLevelType = c.from;
        // Starting from level 12 makes the return to level 1 visible.
        Game::mCurrentLevelNumber = 12;
        c.add ? home.AddMapSize() : home.MinusMapSize();
        const std::string n = std::to_string(c.expected);
        EXPECT_EQ(static_cast<int>(Game::mCurrentLevelType), c.expected) << static_cast<int>(c.from);
        EXPECT_EQ(Game::mCurrentLevelNumber, 1);
        EXPECT_EQ(home.mMapSizeText->GetComponent<engine::Text>()->text, n + "x" + n);
    }
    // Depends on the last case above, which steps from 7x7 down to 6x6.
    runner_->Tap(runner_->CenterOnCanvas(*world_->Find("TestPlayButton")));
    EXPECT_EQ(world_->sceneName(), GameConstValue::SceneNameMain);
    EXPECT_EQ(Game::mCurrentLevelType, core::LevelType::Enum_6x6);
}

// The bigger-boards row starts beyond the cards' sizes, keeps a size chosen there, and
// plays level 1 of the size it shows.
TEST_F(HomeTest, TheBiggerBoardsRowShowsTheSizeItPlays) {
    const struct {
        core::LevelType before;
        int shown;
    } cases[] = {{core::LevelType::Enum_3x3, 7}, {core::LevelType::Enum_6x6, 7}, {core::LevelType::Enum_8x8, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.before));
        // Set before Open, since home picks the row's size from the current one as it starts.
        // Sizes 3 and 6 have cards, so the row moves on to 7; 8 has none and is kept.
        Game::mCurrentLevelType = c.before;
        Game::mCurrentLevelNumber = 5;
        HomeController& home = Open({});
        const std::string n = std::to_string(c.shown);
        EXPECT_EQ(home.mMapSizeText->GetComponent<engine::Text>()->text, n + "x" + n);
        EXPECT_EQ(runner_->Find("MapSizeChooser/Label")->GetComponent<engine::Text>()->text, "Bigger boards");
        runner_->Tap(runner_->CenterOnCanvas(*world_->Find("TestPlayButton")));
        EXPECT_EQ(world_->sceneName(), GameConstValue::SceneNameMain);
        EXPECT_EQ(static_cast<int>(Game::mCurrentLevelType), c.shown);
        // The level survives only where the size does: 8x8 still plays level 5, while a change to
        // 7x7 goes back to level 1.
        EXPECT_EQ(Game::mCurrentLevelNumber, c.shown == static_cast<int>(c.before) ? 5 : 1);
    }
}

// The list adds three buttons a frame and then scrolls, over 40 frames, to its first
// unfinished level: not at all in the first row, to the end (C - V) in the last screenful.
TEST_F(HomeTest, LevelListScrollsToTheFirstUnfinishedLevel) {
    const struct {
        const char* name;
        std::vector<int> finished;
        int target;  // 0: none
        int row;     // the target's row, for a target above the last screenful
        bool toEnd;
    } cases[] = {
        {"none finished", {}, 1, 0, false},
        {"first row", {1, 2}, 3, 0, false},
        {"middle", Numbers(1, 12), 13, 4, false},
        {"last screenful", Numbers(1, 28), 29, 0, true},
        {"all finished", Numbers(1, 30), 0, 0, false},
    };
    // The grid has three columns, so level k lies in row (k - 1) / 3, counted from 0: level 13 in
    // row 4, level 29 in row 9, the last one. Target 0 stands for a finished list, which does not
    // scroll.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HomeController& home = Open({c.finished});
        home.OnMoreLevelsButtonClicked(3);
        EXPECT_FALSE(home.mBasicPanel->activeSelf());
        EXPECT_TRUE(home.mChoosePanel->activeSelf());
        EXPECT_EQ(home.mChoosePanelTitleImage->sprite->name(), "3x3(Clone)");
        runner_->RunFrames(1);
        EXPECT_EQ(Content().childCount(), 3u);
        // One frame and nine more at three buttons each make the 30.
        runner_->RunFrames(9);
        ASSERT_EQ(Content().childCount(), 30u);
        for (int k : {1, 29, 30}) {
            auto* item = Content().GetChild(static_cast<std::size_t>(k - 1));
            EXPECT_EQ(item->name(), std::to_string(k));
            auto* preview = item->GetComponent<PreviewButtonController>();
            EXPECT_EQ(preview->mLevelNumberText->text, std::to_string(k));
            EXPECT_EQ(preview->mPreviewImage->sprite->name(), std::to_string(k) + "(Clone)");
            // Buttons before the target carry the finished sign. With target 29 that holds for 1
            // but not for 29 and 30; with target 0 it holds for all three.
            EXPECT_EQ(preview->mSmallButton->activeSelf(), k < c.target || c.target == 0) << k;
        }
        runner_->RunFrames(2);  // a frame for the layout, then the first of 40 equal steps
        const float first = Content().rect().anchoredPosition.y;
        runner_->RunFrames(39);
        const float y = Content().rect().anchoredPosition.y;
        // C is the height of the whole list and V that of the window it scrolls in, so C - V is
        // the furthest it can go without showing empty space below the last row.
        const float C = engine::LocalRectOf(Content()).height;
        const float V = engine::LocalRectOf(*Content().parent()).height;
        ASSERT_GT(C, V);
        const auto* grid = Content().GetComponent<engine::GridLayout>();
        if (c.toEnd) {
            EXPECT_NEAR(y, C - V, 0.01f);
        } else {
            EXPECT_NEAR(y, static_cast<float>(c.row) * (grid->cellSize.y + grid->spacing.y), 0.01f);
        }
        // One step times 40 has to equal the whole way, which shows that the scroll moves evenly.
        // Where nothing scrolls, both sides are 0.
        EXPECT_NEAR(first * 40.0f, y, 0.01f);
        EXPECT_EQ(engine::Log::Contains("need scroll to target level object..."), c.row > 0 || c.toEnd);
        // The next case also looks for this message, so a line left from this one would make it
        // pass or fail wrongly.
        engine::Log::Clear();
    }
}

TEST_F(HomeTest, LevelButtonOpensTheCampaignOnThatLevel) {
    HomeController& home = Open({});
    home.OnMoreLevelsButtonClicked(5);
    // Ten frames build the 30 buttons, and the rest give the layout time to place them before the
    // tap asks for a position.
    runner_->RunFrames(12);
    runner_->Tap(runner_->CenterOnCanvas(*Content().FindChild("2")));
    EXPECT_EQ(Game::mCurrentLevelType, core::LevelType::Enum_5x5);
    EXPECT_EQ(Game::mCurrentLevelNumber, 2);
    EXPECT_EQ(world_->sceneName(), GameConstValue::SceneNameMain);
}

// The back key closes an open list and destroys its buttons, and quits from the cards; a
// list closed while it is still being built stays empty.
TEST_F(HomeTest, BackKeyClosesTheListElseQuits) {
    HomeController& home = Open({});
    home.OnMoreLevelsButtonClicked(3);
    // Three frames build nine of the 30 buttons, so the key arrives in the middle of building. The
    // twelve frames run after it would have been enough to finish the list, so a count of 0 shows
    // that building really stopped.
    runner_->RunFrames(3);
    runner_->PressKey(engine::Key::Escape);
    EXPECT_FALSE(home.mChoosePanel->activeSelf());
    EXPECT_TRUE(home.mBasicPanel->activeSelf());
    EXPECT_FALSE(platform_->quitRequested);
    runner_->RunFrames(12);
    EXPECT_EQ(Content().childCount(), 0u);
    EXPECT_EQ(Content().rect().anchoredPosition.y, 0.0f);

    runner_->PressKey(engine::Key::Escape);
    EXPECT_FALSE(platform_->quitRequested) << "a first back on the cards only asks to press again";
    runner_->PressKey(engine::Key::Escape);
    EXPECT_TRUE(platform_->quitRequested);
}

// The list opened again over itself starts afresh instead of adding to the old buttons.
TEST_F(HomeTest, ReopenedListHoldsEachLevelOnce) {
    HomeController& home = Open({});
    home.OnMoreLevelsButtonClicked(3);
    // Long enough to build the first list fully; buttons added to the old ones would make 60
    // instead of 30.
    runner_->RunFrames(60);
    home.OnMoreLevelsButtonClicked(4);
    runner_->RunFrames(60);
    EXPECT_EQ(Content().childCount(), 30u);
    EXPECT_EQ(home.mChoosePanelTitleImage->sprite->name(), "4x4(Clone)");
}

// Every 20th tap on a developer area runs its action; the test-advert switch quits once.
TEST_F(HomeTest, DeveloperAreasActOnEveryTwentiethTap) {
    Open({});
    const engine::Vector2 ad = runner_->CenterOnCanvas(*world_->Find("AdButton"));
    const engine::Vector2 test = runner_->CenterOnCanvas(*world_->Find("TestAdButton"));
    const engine::Vector2 debug = runner_->CenterOnCanvas(*world_->Find("DebugButton"));
    const auto tap = [&](engine::Vector2 where, int times) {
        for (int i = 0; i < times; ++i) runner_->Tap(where);
    };
    // The advert toast shows the last three characters of both unit names with a space between, so
    // the expected text is built from the same constants.
    const std::string units = GameConstValue::InterstitialID_Ads.substr(GameConstValue::InterstitialID_Ads.size() - 3) +
                              " " + GameConstValue::VideoID_Ads.substr(GameConstValue::VideoID_Ads.size() - 3);
    const auto adverts = [&] {
        // Counts by text and length, so toasts from other actions don't disturb the count.
        return std::count_if(platform_->toasts.begin(), platform_->toasts.end(),
                             [&](const auto& t) { return t.text == units && t.length == engine::ToastLength::Long; });
    };
    tap(ad, 19);
    EXPECT_EQ(adverts(), 0);
    tap(ad, 1);
    EXPECT_EQ(adverts(), 1);
    // The count goes on after the action: the next one needs another full 20 taps, not just one
    // more.
    tap(ad, 20);
    EXPECT_EQ(adverts(), 2);

    tap(debug, 19);
    EXPECT_FALSE(AndroidTool::mShowDevelopmentToastMessage);
    tap(debug, 1);
    EXPECT_TRUE(AndroidTool::mShowDevelopmentToastMessage);
    EXPECT_EQ(platform_->toasts.back().text, "Dev Mode: True");

    tap(test, 19);
    EXPECT_FALSE(platform_->quitRequested);
    tap(test, 1);
    EXPECT_TRUE(Verotile_UserData::mIsTestAd);
    EXPECT_TRUE(platform_->quitRequested);
    // The platform only records Quit, so the test runs on and can tap again. Another 20 taps must
    // not add a second call.
    tap(test, 20);
    EXPECT_EQ(std::count(platform_->calls.begin(), platform_->calls.end(), "Quit"), 1);
}

TEST_F(HomeTest, SwitchesToggleAndShowTheirState) {
    Open({});
    runner_->Tap(runner_->CenterOnCanvas(*world_->Find("MusicButton")));
    EXPECT_FALSE(Verotile_UserData::mMusicStatus);
    EXPECT_EQ(world_->Find("MusicButton")->GetComponent<engine::Image>()->sprite->name(), "music_off(Clone)");
    runner_->Tap(runner_->CenterOnCanvas(*world_->Find("SoundButton")));
    // Two taps bring the sound back to where it started, on, while the single music tap leaves the
    // music off.
    runner_->Tap(runner_->CenterOnCanvas(*world_->Find("SoundButton")));
    EXPECT_TRUE(Verotile_UserData::mSoundStatus);
    EXPECT_EQ(world_->Find("SoundButton")->GetComponent<engine::Image>()->sprite->name(), "sound_on(Clone)");
    // Reads the settings back over the values in memory, so the next check passes only if the tap
    // itself saved the change.
    Verotile_UserData::loadUserData();  // what was saved
    EXPECT_FALSE(Verotile_UserData::mMusicStatus);
}

TEST_F(HomeTest, TitleFollowsTheDeviceLanguage) {
    HomeController& home = Open({});
    for (const auto& [language, chinese] : {std::pair{"English", false}, {"ChineseSimplified", true},
                                            {"ChineseTraditional", true}, {"Chinese", true}, {"German", false}}) {
        // Changed directly, after home has opened, so the title has to be updated by hand for each
        // language. Exactly one of the two images may show.
        LanguageManager::mSystemLanguage = language;
        home.UpdateGameTitleImage();
        EXPECT_EQ(home.mGameTitleImageCn->activeSelf(), chinese) << language;
        EXPECT_EQ(home.mGameTitleImageEn->activeSelf(), !chinese) << language;
    }
}

}  // namespace

// The cards count the kept stars of their size; the list shows each level's stars and
// records and rings the first unfinished level.
TEST_F(HomeTest, StarsAndTheNextLevelShowAtAGlance) {
    // Each line holds a level and its stars: 1 has 3, 2 has 2 and 5 has 1. That makes 6 out of 30
    // * 3 = 90 for the card. Written before Open so that home finds it.
    WriteDataFile("level_stars_3x3", {'1', ' ', '3', '\n', '2', ' ', '2', '\n', '5', ' ', '1', '\n'});
    // Records kept in the saved files: a won level's, a first time too short to count, a
    // level begun and left without a win.
    const auto saved = [](int moves, float time) {
        core::LevelData data;
        data.mBestMoves = moves;
        data.mBestTime = time;
        return shell::EncodeLevelData(data);
    };
    std::filesystem::create_directories(DataFile("3x3"));
    WriteDataFile("3x3/1", saved(14, 41.25f));
    WriteDataFile("3x3/2", saved(9, 0.1f));
    WriteDataFile("3x3/3", saved(0, 0.0f));
    HomeController& home = Open({{1, 2, 5}, {}, {}, {}});
    const auto starsText = [&](const char* card) {
        return runner_->Find(std::string(card) + "/StarsText")->GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(starsText("Card3x3"), "6/90");
    EXPECT_EQ(starsText("Card4x4"), "0/90");
    home.OnMoreLevelsButtonClicked(3);
    runner_->RunFrames(12);
    ASSERT_EQ(Content().childCount(), 30u);
    // Level 1 shows its 41.25 seconds with one decimal. Level 2 has moves, but its 0.1 seconds
    // count as no time. Level 3 has a file with zero moves, so no records show, and as the first
    // gap in 1, 2, 5 it gets the ring. Levels 4 and 5 have no saved file, so 5 shows its star
    // without records.
    const struct {
        int level, stars;
        bool ring;
        const char* moves;  // null: no records shown
        const char* time;
    } cases[] = {{1, 3, false, "14", "00:41.2"}, {2, 2, false, "9", "-"}, {3, 0, true, nullptr, nullptr},
                 {4, 0, false, nullptr, nullptr}, {5, 1, false, nullptr, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto* preview = Content().GetChild(static_cast<std::size_t>(c.level - 1))->GetComponent<PreviewButtonController>();
        for (int i = 1; i <= 3; ++i) {
            const auto* star = preview->mStars->FindChild(std::to_string(i))->GetComponent<engine::Image>();
            // A star that has been won is white; the others must have some other colour.
            EXPECT_EQ(star->color == engine::Color::White(), i <= c.stars) << "star " << i;
        }
        EXPECT_EQ(preview->mRing->activeSelf(), c.ring);
        ASSERT_EQ(preview->mRecords->activeSelf(), c.moves != nullptr);
        if (c.moves == nullptr) continue;
        EXPECT_EQ(preview->mRecords->FindChild("MovesText")->GetComponent<engine::Text>()->text, c.moves);
        EXPECT_EQ(preview->mRecords->FindChild("TimeText")->GetComponent<engine::Text>()->text, c.time);
    }
}

// Continue is offered for the level played last while it holds a game left running, and
// opens that level, which resumes from its saved file.
TEST_F(HomeTest, ContinueOpensTheLevelLeftRunning) {
    // The list holds the 16 shuffle moves first and the player's after them. With 3 player moves
    // it has 19 entries against a shuffle count of 16, so a game is running; with 0 it has just
    // the 16. i % 16 keeps every index on the 4x4 board.
    const auto levelWith = [](int playerMoves) {
        core::LevelData data;
        data.mDisruptMoveCount = 16;
        for (int i = 0; i < 16 + playerMoves; ++i)
            data.mUserMoveList.push_back({i % 16, core::BlockMoveDirection::Enum_Horizontal, 1});
        return shell::EncodeLevelData(data);
    };
    // The last-level file holds a size and a level number. An empty text here means that the file
    // isn't written at all.
    const struct {
        const char* name;
        std::string last;
        int playerMoves;
        bool offered;
    } cases[] = {
        {"a running game", "4 7\n", 3, true},
        {"only its shuffle", "4 7\n", 0, false},
        {"a level beyond the catalogue", "4 31\n", 3, false},
        {"a damaged file", "4x4 7\n", 3, false},
        {"nothing played yet", "", 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(DataFile("4x4"));
        WriteDataFile("4x4/7", levelWith(c.playerMoves));
        // Level 31 gets a good running game too, so only its number beyond the 30 levels can be
        // the reason for not offering it.
        WriteDataFile("4x4/31", levelWith(c.playerMoves));
        // Removed first, or the file of the case before would still be read in the case that
        // writes none.
        std::filesystem::remove(DataFile("last_level"));
        if (!c.last.empty()) WriteDataFile("last_level", std::vector<std::uint8_t>(c.last.begin(), c.last.end()));
        HomeController& home = Open({{}, {}, {}, {}});
        // The button object exists in every case; whether it is offered shows only in its active
        // state.
        ASSERT_NE(home.mContinueButton.get(), nullptr);
        ASSERT_EQ(home.mContinueButton->activeSelf(), c.offered);
        if (!c.offered) continue;
        EXPECT_EQ(runner_->Find("ContinueButton/LevelText")->GetComponent<engine::Text>()->text, "4x4  ·  Level 7");
        runner_->Tap(runner_->CenterOnCanvas(*home.mContinueButton));
        // Lets the scene change finish, after which PlayScreen, the object made by the scene
        // registered in SetUp, can be found.
        runner_->RunFrames(2);
        EXPECT_EQ(Game::mCurrentLevelType, core::LevelType::Enum_4x4);
        EXPECT_EQ(Game::mCurrentLevelNumber, 7);
        EXPECT_NE(runner_->Find("PlayScreen"), nullptr);
    }
}
