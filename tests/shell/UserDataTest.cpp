/*
 * Exercises the static settings of Verotile_UserData against the XML file behind them: what a
 * first start writes, what a load makes of odd or damaged text, and which operations save. The
 * values are static members, so a test sets them directly, triggers a save, a load or an
 * operation, then compares memory with what the helpers read back from the file. Several tests
 * need the fixture to have started the game already, because they expect 20 coins or a written
 * file before they save anything. The log and the fixture's platform object show side effects such
 * as errors and quit requests.
 */
#include <pugixml.hpp>

#include <functional>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "shell/Game.h"
#include "shell/GameConstValue.h"
#include "tests/shell/GameFixture.h"

namespace {

using U = Verotile_UserData;

// A file that cannot be opened gives the same empty string as an empty file, because nothing is
// streamed and no error is raised.
std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and a load
// right after it sees the whole text. Earlier content is truncated.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// The children of "root" as (element, text) pairs; list elements give their "value" texts joined by commas.
std::vector<std::pair<std::string, std::string>> Elements(const std::string& path) {
    pugi::xml_document document;
    // An ASSERT macro needs a void function, so a failed load is only recorded here and the walk
    // goes on with whatever was parsed; without a root the result is empty.
    EXPECT_TRUE(document.load_file(path.c_str()));
    std::vector<std::pair<std::string, std::string>> elements;
    for (const pugi::xml_node& element : document.child("root").children()) {
        std::string text = element.text().get();
        for (const pugi::xml_node& value : element.children("value")) {
            // The comma goes in only once there is text before it, so the entries 5 and 7 give
            // "5,7" and a list without entries gives "".
            if (!text.empty()) text += ',';
            text += value.text().get();
        }
        elements.emplace_back(element.name(), text);
    }
    return elements;
}

// Reads the file anew on each call, so it shows what is on disk now and not what is in memory. The
// first element of that name wins.
std::string ElementText(const std::string& path, const std::string& name) {
    for (const auto& [element, text] : Elements(path)) {
        if (element == name) return text;
    }
    // Differs from the empty text of an element that is present but has no content.
    return "(missing)";
}

// Adds a way to load a hand-written document in place of the saved one; the write has to come
// before the load, which reads the same path.
class UserDataTest : public GameFixture {
protected:
    void Reload(const std::string& document) {
        WriteText(UserDataPath(), document);
        U::loadUserData();
    }
};

TEST_F(UserDataTest, FirstStartWritesTheDefaultsInOrder) {
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"coin", "20"},
        {"music", "1"},
        {"sound", "1"},
        {"music_volume", "0.2"},
        {"sound_volume", "0.5"},
        {"how_to_play_finished", "0"},
        {"is_test_ad", "0"},
        {"is_full_screen", "1"},
        {"app_played_count", "0"},
        {"level_finished_count", "0"},
        {"write_review_finished", "0"},
        {"review_dialog_popup_tick_list", ""},
        {"share_dialog_popup_tick_list", ""},
        {"practice_map_size", "3"},
        {"practice_level_number", "1"},
        {"practice_level_image_is_from_asset", "1"},
        {"beginner_passed", "0"},
        {"show_abc123", "1"},
    };
    // Compares whole vectors, so a changed order, an extra element or a missing one fails as much
    // as a wrong value does.
    EXPECT_EQ(Elements(UserDataPath()), expected);
    // The file has to start without an XML declaration.
    EXPECT_EQ(ReadText(UserDataPath()).find("<?xml"), std::string::npos);
    EXPECT_EQ(U::mUserCoins, 20);
    EXPECT_FLOAT_EQ(U::mMusicVolume, 0.2f);
    EXPECT_TRUE(U::mPracticeLevelImageIsFromAsset);
    EXPECT_FALSE(U::mBeginnerPassed);
}

TEST_F(UserDataTest, SavedValuesLoadBack) {
    U::mUserCoins = 7;
    U::mSoundVolume = 0.35f;
    // The first entry needs 64 bits, and the larger one stands first so that sorting the list on
    // the way would show.
    U::mReviewDialogPopupTickList = {638000000000000000, 5};
    U::mPracticeMapSize = 8;
    U::mBeginnerPassed = true;
    U::mShowABC123 = false;
    ASSERT_TRUE(U::saveUserData());
    // Clears memory so that these two values can only come back from the file. The other fields
    // keep what was saved, and would change if the load fell back to defaults, for instance 8 to 3
    // for the map size.
    U::mUserCoins = 0;
    U::mReviewDialogPopupTickList.clear();
    U::loadUserData();
    EXPECT_EQ(U::mUserCoins, 7);
    EXPECT_FLOAT_EQ(U::mSoundVolume, 0.35f);
    EXPECT_EQ(U::mReviewDialogPopupTickList, (std::vector<std::int64_t>{638000000000000000, 5}));
    EXPECT_EQ(U::mPracticeMapSize, 8);
    EXPECT_TRUE(U::mBeginnerPassed);
    EXPECT_FALSE(U::mShowABC123);
}

TEST_F(UserDataTest, SavesLogTheTimeApartAndTheFolderOnce) {
    // Drops the lines logged while the fixture started, so that only the three saves below are
    // counted.
    engine::Log::Clear();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(U::saveUserData());
    int saves = 0, folders = 0;
    for (const engine::LogLine& line : engine::Log::Lines()) {
        // Adds a bool as 0 or 1. The text after the colon has to begin with 20, so a save line
        // that puts anything else first is not counted.
        saves += line.text.starts_with("saveUserData: 20");
        folders += line.text.find("GetGameDirLocally") != std::string::npos;
    }
    EXPECT_EQ(saves, 3);
    // Zero is allowed too, since the folder may have been logged before the log was cleared.
    EXPECT_LE(folders, 1);
}

TEST_F(UserDataTest, ParsesElementTextsByTheRules) {
    // The check is a function because it has to read the static fields after the document has been
    // loaded, not while the table is built.
    struct Case {
        const char* document;
        std::function<bool()> holds;
    };
    // Surrounding white space is ignored. A flag is true only for the text 1, so "true" and "01"
    // are false. Text that is not wholly a number counts as 0: that is a valid coin count, so
    // "abc" gives 0 coins, but it lies outside 3 to 9 for the map size, so there "abc" ends as the
    // default 3. The coin text 2147483648 is one above the largest int and gives 20. For volumes
    // 1e999 falls back to the default, while 1e-999 is so small that it becomes 0.
    const std::vector<Case> cases = {
        {"<root><music> 1 </music></root>", [] { return U::mMusicStatus; }},
        {"<root><music>\n\t1\r\n</music></root>", [] { return U::mMusicStatus; }},
        {"<root><music>true</music></root>", [] { return !U::mMusicStatus; }},
        {"<root><music>01</music></root>", [] { return !U::mMusicStatus; }},
        {"<root><music></music></root>", [] { return !U::mMusicStatus; }},
        {"<root><coin>abc</coin></root>", [] { return U::mUserCoins == 0; }},
        {"<root><coin> 0 </coin></root>", [] { return U::mUserCoins == 0; }},
        {"<root><coin>+12</coin></root>", [] { return U::mUserCoins == 12; }},
        {"<root><coin>12x</coin></root>", [] { return U::mUserCoins == 0; }},
        {"<root><coin>3.5</coin></root>", [] { return U::mUserCoins == 0; }},
        {"<root><coin/></root>", [] { return U::mUserCoins == 0; }},
        {"<root><music_volume>0.75</music_volume></root>", [] { return U::mMusicVolume == 0.75f; }},
        {"<root><music_volume>loud</music_volume></root>", [] { return U::mMusicVolume == 0.0f; }},
        {"<root><practice_map_size> 9 </practice_map_size></root>", [] { return U::mPracticeMapSize == 9; }},
        // Out of range: the default, with a log line.
        {"<root><coin> -3 </coin></root>", [] { return U::mUserCoins == 20 && engine::Log::ContainsError("coin"); }},
        {"<root><coin>2147483648</coin></root>", [] { return U::mUserCoins == 20; }},
        {"<root><practice_map_size>1000</practice_map_size></root>",
         [] { return U::mPracticeMapSize == 3 && engine::Log::ContainsError("practice_map_size \"1000\" is outside 3 to 9"); }},
        {"<root><practice_map_size>-7</practice_map_size></root>", [] { return U::mPracticeMapSize == 3; }},
        {"<root><practice_map_size>2</practice_map_size></root>", [] { return U::mPracticeMapSize == 3; }},
        {"<root><practice_map_size>abc</practice_map_size></root>", [] { return U::mPracticeMapSize == 3; }},
        {"<root><practice_level_number>0</practice_level_number></root>", [] { return U::mPracticeLevelNumber == 1; }},
        {"<root><app_played_count>-1</app_played_count></root>", [] { return U::mAppPlayedCount == 0; }},
        {"<root><music_volume>NaN</music_volume></root>", [] { return U::mMusicVolume == 0.2f; }},
        {"<root><music_volume>inf</music_volume></root>", [] { return U::mMusicVolume == 0.2f; }},
        {"<root><sound_volume>-3.5</sound_volume></root>", [] { return U::mSoundVolume == 0.5f; }},
        {"<root><sound_volume>1.01</sound_volume></root>", [] { return U::mSoundVolume == 0.5f; }},
        {"<root><sound_volume>1e999</sound_volume></root>", [] { return U::mSoundVolume == 0.5f; }},
        {"<root><sound_volume>1</sound_volume></root>", [] { return U::mSoundVolume == 1.0f; }},
        {"<root><sound_volume>1e-999</sound_volume></root>", [] { return U::mSoundVolume == 0.0f; }},
        // Missing elements take their defaults.
        {"<root/>", [] { return U::mShowABC123 && !U::mBeginnerPassed && U::mUserCoins == 20; }},
        {"<root/>", [] { return U::mMusicVolume == 0.2f && U::mSoundVolume == 0.5f && U::mPracticeMapSize == 3; }},
        {"<root/>", [] { return U::mPracticeLevelNumber == 1 && U::mIsFullScreen && U::mAppPlayedCount == 0; }},
        // List entries: any child whose text is a 64-bit number, whatever its name.
        {"<root><review_dialog_popup_tick_list><value>5</value><x>7</x><value>no</value>"
         "<value> 630822816000000000 </value></review_dialog_popup_tick_list></root>",
         [] { return U::mReviewDialogPopupTickList == std::vector<std::int64_t>{5, 7, 630822816000000000}; }},
        {"<root><share_dialog_popup_tick_list/></root>", [] { return U::mShareDialogPopupTickList.empty(); }},
    };
    for (const Case& c : cases) {
        // A leftover entry that no document contains: a load that appended to the list instead of
        // replacing it would keep the 99 and fail the list case.
        U::mReviewDialogPopupTickList = {99};
        Reload(c.document);
        EXPECT_TRUE(c.holds()) << c.document;
    }
}

TEST_F(UserDataTest, DamagedDocumentIsKeptAsideAndReplacedByDefaults) {
    // Three kinds of damage: a root that is never closed, a well-formed document with the wrong
    // root name, and an empty file.
    for (const std::string damaged : {"<root><coin>5</coin>", "<settings><coin>5</coin></settings>", ""}) {
        // Without this the error of an earlier round would satisfy the log check of the next one.
        engine::Log::Clear();
        Reload(damaged);
        // The copy has to hold the damaged text unchanged. Each round uses the same name, so it
        // also has to replace the copy of the round before.
        EXPECT_EQ(ReadText(UserDataPath() + ".bad"), damaged);
        // The 5 coins are not rescued, even from the settings document, which parses without
        // error.
        EXPECT_EQ(ElementText(UserDataPath(), "coin"), "20") << damaged;
        EXPECT_EQ(U::mUserCoins, 20);
        EXPECT_TRUE(engine::Log::ContainsError("user_data_verotile.xml.bad")) << damaged;
    }
}

// Marks memory with a value that only a save can carry into the file.
constexpr int kUnsavedMark = 777;

// The literal has to match kUnsavedMark. It works for any operation because a save writes the
// played count along with the field that changed.
bool SavedSinceMark(const std::string& path) { return ElementText(path, "app_played_count") == "777"; }

// Each row names an operation, the memory it starts from, whether it may write the file and what
// must hold afterwards. A setter that finds its value unchanged returns 0 and does not save; an
// out-of-range map size or level number is refused and not saved either.
TEST_F(UserDataTest, OperationsChangeMemoryAndSaveOnlyWhenTheyShould) {
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<void()> operation;
        bool saves;
        std::function<bool()> holds;
    };
    // Shared by the lambdas through references. An operation that returns something stores it here
    // before its check reads it; the other rows leave the old value alone and do not look at it.
    int result = -1;
    // Bonus pays at most 5: from 4 coins, Bonus(7) returns 5 and leaves 9. Sums stop at the
    // largest int, so 2147483646 plus 5 becomes 2147483647 while the return value stays 5. A
    // negative count is treated as 0 before a reward, so -3 plus 20 gives 20. For the share list
    // the last entry decides: {today, 17} ends in another day and restarts as {today}, whereas
    // {today} grows to two entries.
    const std::vector<Case> cases = {
        {"Bonus(7)", [] { U::mUserCoins = 4; }, [&] { result = U::Bonus(7); }, true,
         [&] { return result == 5 && U::mUserCoins == 9; }},
        {"Bonus(3)", [] { U::mUserCoins = 4; }, [&] { result = U::Bonus(3); }, true,
         [&] { return result == 3 && U::mUserCoins == 7; }},
        {"Bonus(0)", [] { U::mUserCoins = 4; }, [&] { result = U::Bonus(0); }, false,
         [&] { return result == 0 && U::mUserCoins == 4; }},
        {"Bonus at the top of the range", [] { U::mUserCoins = 2147483646; }, [&] { result = U::Bonus(5); }, true,
         [&] { return result == 5 && U::mUserCoins == 2147483647; }},
        {"RewardHints at the top of the range", [] { U::mUserCoins = 2147483647; }, [] { U::RewardHints(20); }, true,
         [] { return U::mUserCoins == 2147483647; }},
        {"RewardHints on a negative count", [] { U::mUserCoins = -3; }, [] { U::RewardHints(20); }, true,
         [] { return U::mUserCoins == 20; }},
        {"ConsumeOneHint at 0", [] { U::mUserCoins = 0; }, [&] { result = U::ConsumeOneHint(); }, false,
         [&] { return result == 0 && U::mUserCoins == 0 && !U::IsHintsEnough(); }},
        {"ConsumeOneHint at 3", [] { U::mUserCoins = 3; }, [&] { result = U::ConsumeOneHint(); }, true,
         [&] { return result == 1 && U::mUserCoins == 2; }},
        {"SetPracticeMapSize(10)", [] { U::mPracticeMapSize = 4; }, [] { U::SetPracticeMapSize(10); }, false,
         [] { return U::mPracticeMapSize == 4; }},
        {"SetPracticeMapSize(2)", [] { U::mPracticeMapSize = 4; }, [] { U::SetPracticeMapSize(2); }, false,
         [] { return U::mPracticeMapSize == 4; }},
        {"SetPracticeMapSize(9)", [] { U::mPracticeMapSize = 4; }, [] { U::SetPracticeMapSize(9); }, true,
         [] { return U::mPracticeMapSize == 9; }},
        {"SetPracticeImageSourceAndLevelNumber(false, 0)", [] {},
         [] { U::SetPracticeImageSourceAndLevelNumber(false, 0); }, false,
         [] { return !U::mPracticeLevelImageIsFromAsset && U::mPracticeLevelNumber == 1; }},
        {"SetPracticeImageSourceAndLevelNumber(false, 4)", [] {},
         [] { U::SetPracticeImageSourceAndLevelNumber(false, 4); }, true,
         [] { return !U::mPracticeLevelImageIsFromAsset && U::mPracticeLevelNumber == 4; }},
        {"SetMusicStatus unchanged", [] {}, [&] { result = U::SetMusicStatus(true, true); }, false,
         [&] { return result == 0 && U::mMusicStatus; }},
        {"SetMusicStatus without saving", [] {}, [&] { result = U::SetMusicStatus(false, false); }, false,
         [&] { return result == 1 && !U::mMusicStatus; }},
        {"SetMusicStatus", [] {}, [&] { result = U::SetMusicStatus(false, true); }, true,
         [&] { return result == 1 && !U::mMusicStatus; }},
        {"SetSoundStatus unchanged", [] {}, [&] { result = U::SetSoundStatus(true, true); }, false,
         [&] { return result == 0 && U::mSoundStatus; }},
        {"SetSoundStatus", [] {}, [&] { result = U::SetSoundStatus(false, true); }, true,
         [&] { return result == 1 && !U::mSoundStatus; }},
        {"SetShowABC123 unchanged", [] {}, [&] { result = U::SetShowABC123(true); }, false,
         [&] { return result == 0; }},
        {"SetShowABC123", [] {}, [&] { result = U::SetShowABC123(false); }, true,
         [&] { return result == 1 && !U::mShowABC123; }},
        {"SetBeginnerPassed", [] {}, [] { U::SetBeginnerPassed(true); }, true, [] { return U::mBeginnerPassed; }},
        {"SetMusicVolume without saving", [] {}, [] { U::SetMusicVolume(0.7f, false); }, false,
         [] { return U::mMusicVolume == 0.7f; }},
        {"SetWriteReviewFinished", [] {}, [] { U::SetWriteReviewFinished(true, true); }, true,
         [] { return U::mWriteReviewFinished; }},
        {"AddLevelFinishedCount", [] {}, [] { U::AddLevelFinishedCount(); }, true,
         [] { return U::mLevelFinishedCount == 1; }},
        {"UpdateShareTick", [] {}, [] { U::UpdateShareTick(); }, false, [] { return U::IsSharedToday(); }},
        {"AddShareDialogPopupTick on a new day", [] { U::mShareDialogPopupTickList = {U::TodayTick(), 17}; },
         [] { U::AddShareDialogPopupTick(); }, true,
         [] { return U::mShareDialogPopupTickList == std::vector<std::int64_t>{U::TodayTick()}; }},
        {"AddShareDialogPopupTick on the same day", [] { U::mShareDialogPopupTickList = {U::TodayTick()}; },
         [] { U::AddShareDialogPopupTick(); }, true,
         [] { return U::mShareDialogPopupTickList.size() == 2 && U::IsShareDialogPopup(); }},
    };
    for (const Case& c : cases) {
        // The reset has to rewrite the file as well as memory. Otherwise the 777 saved by one row
        // would still be there for the next, and a row that must not save would appear to have
        // done so.
        U::ResetDefaultSetting();
        c.before();
        // Set after the reset and the row's own preparation, so that from here on only the
        // operation can carry it to disk.
        U::mAppPlayedCount = kUnsavedMark;
        c.operation();
        EXPECT_EQ(SavedSinceMark(UserDataPath()), c.saves) << c.name;
        EXPECT_TRUE(c.holds()) << c.name;
    }
}

// A level number of 0 is refused without a save, yet the image source has already changed in
// memory. The file keeps its 1 until some other setter saves, because a save writes all fields and
// not just its own.
TEST_F(UserDataTest, UnsavedPracticeFlagStaysOutOfTheFile) {
    U::SetPracticeImageSourceAndLevelNumber(false, 0);
    EXPECT_EQ(ElementText(UserDataPath(), "practice_level_image_is_from_asset"), "1");
    U::SetBeginnerPassed(true);
    EXPECT_EQ(ElementText(UserDataPath(), "practice_level_image_is_from_asset"), "0");
}

TEST_F(UserDataTest, RewardRaisesTheHintRefreshFlag) {
    Game* game = Game::Instance();
    ASSERT_NE(game, nullptr);
    // Lowered by hand first, since the flag may already be up from the start of the game.
    game->mNeedingUpdateHintInfo = false;
    U::RewardHints(20);
    EXPECT_TRUE(game->mNeedingUpdateHintInfo);
}

TEST_F(UserDataTest, SwitchingTestAdvertsSavesAndQuitsOnlyOnAChange) {
    // False is already the default, so this call changes nothing and must not quit.
    U::SetIsTestAd(false, true);
    EXPECT_FALSE(platform_->quitRequested);
    U::SetIsTestAd(true, true);
    EXPECT_TRUE(platform_->quitRequested);
    EXPECT_EQ(ElementText(UserDataPath(), "is_test_ad"), "1");
    // The flag stays up once raised, so it is lowered here to show that repeating the same value
    // does not raise it again.
    platform_->quitRequested = false;
    U::SetIsTestAd(true, true);
    EXPECT_FALSE(platform_->quitRequested);
}

// Test units are used if either the saved switch or a development build asks for them; production
// units need both to be off.
TEST_F(UserDataTest, AdvertUnitsFollowTheTestSwitchAndTheBuild) {
    struct Case {
        bool testAd;
        bool developmentBuild;
        bool expectTest;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        U::mIsTestAd = c.testAd;
        // The switch has to reach the file first, because the load below reads it back. The units
        // are chosen during that load, so the build flag is set before it.
        U::saveUserData();
        platform_->developmentBuild = c.developmentBuild;
        U::loadUserData();
        EXPECT_EQ(GameConstValue::InterstitialID_Ads,
                  c.expectTest ? GameConstValue::InterstitialIDTest : GameConstValue::InterstitialIDProduction);
        EXPECT_EQ(GameConstValue::VideoID_Ads, c.expectTest ? GameConstValue::VideoIDTest : GameConstValue::VideoIDProduction);
    }
    // If the two constants were equal, the comparisons above would pass whichever unit was chosen.
    EXPECT_NE(GameConstValue::InterstitialIDTest, GameConstValue::InterstitialIDProduction);
}

TEST_F(UserDataTest, FailedWriteKeepsValuesForTheNextSave) {
    // The file has to go first, since a folder cannot be created under a name that a file holds.
    std::filesystem::remove(UserDataPath());
    std::filesystem::create_directory(UserDataPath());  // nothing can replace a folder
    U::Bonus(3);
    EXPECT_TRUE(engine::Log::ContainsError("cannot write " + UserDataPath()));
    // The 20 default coins plus 3 stay in memory although the write failed.
    EXPECT_EQ(U::mUserCoins, 23);
    std::filesystem::remove(UserDataPath());
    U::Bonus(1);
    // 23 plus 1: the save that succeeds also brings the bonus that the failed one could not write.
    EXPECT_EQ(ElementText(UserDataPath(), "coin"), "24");
}

TEST(DayTick, CountsDaysFromTheFirstOfJanuaryOfYearOne) {
    // Tick counts of those local midnights in the .NET date type.
    EXPECT_EQ(Verotile_UserData::DayTickOf(1, 1, 1), 0);
    // A tick is 100 nanoseconds, so a day has 864000000000 of them. From year 1 to 2000 there are
    // 1999 times 365 days plus 484 leap days, 730119 in all, and their product is this figure.
    EXPECT_EQ(Verotile_UserData::DayTickOf(2000, 1, 1), 630822816000000000);
    // The leap day counts as a day of its own, exactly one after the 28th.
    EXPECT_EQ(Verotile_UserData::DayTickOf(2024, 2, 29) - Verotile_UserData::DayTickOf(2024, 2, 28), 864000000000);
    // No remainder means that today's tick is a midnight, which lets two ticks be compared for the
    // same day.
    EXPECT_EQ(Verotile_UserData::TodayTick() % 864000000000, 0);
}

}  // namespace
