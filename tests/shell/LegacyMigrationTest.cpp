/*
 * Starts the game in a data folder that holds old binary records but no user data document, and
 * checks what reaches the document. A typical case writes "userdata" or "setting", starts the
 * game, notes the static user data, then drops the in-memory state and loads the document to see
 * that it says the same. The tests also cover which records stay untouched, which are renamed with
 * ".bad", and that an existing document takes precedence over the records.
 */
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/AtomicFile.h"
#include "shell/GameConstValue.h"
#include "shell/Setting.h"
#include "shell/StoredRecords.h"
#include "shell/SceneFlow.h"
#include "shell/UserData.h"
#include "tests/shell/GameTestSupport.h"

namespace {

namespace fs = std::filesystem;
using shell::StoredSetting;
using shell::StoredUserData;
using U = Verotile_UserData;

// What the document holds of the members the old records can carry.
struct Carried {
    int coins;
    int practiceSize;
    int practiceNumber;
    bool fromAsset;
    bool beginnerPassed;
    bool music, sound, abc123;
    bool operator==(const Carried&) const = default;
};

// The values are matched to the members of Carried by position, so both lists must keep the same
// order; two swapped switches would still compile.
Carried Now() {
    return {U::mUserCoins,     U::mPracticeMapSize, U::mPracticeLevelNumber, U::mPracticeLevelImageIsFromAsset,
            U::mBeginnerPassed, U::mMusicStatus,     U::mSoundStatus,         U::mShowABC123};
}

// The outcome when no record can be used. The 20 coins differ from the 100 that a readable record
// with null members brings.
const Carried kDefaults{20, 3, 1, true, false, true, true, true};

// Lets a failed comparison print the values by name instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Carried& c) {
    return out << "{coins " << c.coins << ", size " << c.practiceSize << ", number " << c.practiceNumber
               << ", asset " << c.fromAsset << ", passed " << c.beginnerPassed << ", music " << c.music
               << ", sound " << c.sound << ", abc " << c.abc123 << "}";
}

// A data folder as an older version of the game left it: no user data document.
class LegacyMigrationTest : public GameObjectFixture {
protected:
    // The document is removed after the base set-up, so that the next start finds none and turns
    // to the old records.
    void SetUp() override {
        GameObjectFixture::SetUp();
        NewProcess();
        fs::remove(UserDataPath());
    }

    // Drops the in-memory instances while the files stay in the folder, which is what lets a test
    // start the game a second time on the same data.
    static void NewProcess() {
        Game::ResetStatics();
        UserData::ResetInstance();
        Setting::ResetInstance();
    }

    // Starts the game, then reads the document back as the next start would.
    Carried StartAndReload() {
        EXPECT_NE(Game::Instance(), nullptr);
        // Copied before loadUserData overwrites the static members; otherwise the document would
        // be compared with itself.
        const Carried started = Now();
        NewProcess();
        U::loadUserData();
        EXPECT_EQ(Now(), started) << "the document holds what the start carried";
        return started;
    }
};

TEST_F(LegacyMigrationTest, AFirstStartCarriesTheOldRecordsAndKeepsThem) {
    // The stored form lists the image source before the level number, while Carried has them the
    // other way round: {42, 7, false, 12, true} arrives as 42, 7, 12, false, true. In the refused
    // case -4 coins become 0, and size 12 and level 0 give way to 3 and 1 from the assets, yet the
    // passed tutorial is still carried.
    const struct {
        const char* name;
        std::optional<StoredUserData> user;
        std::optional<StoredSetting> setting;
        Carried carried;
    } cases[] = {
        {"only userdata", StoredUserData{42, 7, false, 12, true}, {}, {42, 7, 12, false, true, true, true, true}},
        {"both", StoredUserData{0, 9, true, 3, false}, StoredSetting{false, true, false},
         {0, 9, 3, true, false, false, true, false}},
        {"only setting", {}, StoredSetting{true, false, false}, {20, 3, 1, true, false, true, false, false}},
        {"null members", StoredUserData{}, StoredSetting{}, {100, 3, 1, true, false, true, true, true}},
        {"values the document refuses", StoredUserData{-4, 12, false, 0, true}, {},
         {0, 3, 1, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        // The cases share one folder, so the document and records of the previous case have to go
        // before the next one starts.
        fs::remove(UserDataPath());
        fs::remove(DataFile("userdata"));
        fs::remove(DataFile("setting"));
        NewProcess();
        if (c.user) WriteDataFile("userdata", shell::EncodeUserData(*c.user));
        if (c.setting) WriteDataFile("setting", shell::EncodeSetting(*c.setting));
        // The bytes are read before the start, to show afterwards that carrying a record leaves
        // its file unchanged.
        const std::vector<std::uint8_t> user = c.user ? ReadDataFile("userdata") : std::vector<std::uint8_t>{};
        const std::vector<std::uint8_t> setting = c.setting ? ReadDataFile("setting") : std::vector<std::uint8_t>{};

        EXPECT_EQ(StartAndReload(), c.carried) << c.name;
        EXPECT_EQ(fs::exists(DataFile("userdata")), c.user.has_value()) << c.name << ": no record made up";
        EXPECT_EQ(fs::exists(DataFile("setting")), c.setting.has_value()) << c.name << ": no record made up";
        if (c.user) {
            EXPECT_EQ(ReadDataFile("userdata"), user) << c.name << ": kept as it was";
        }
        if (c.setting) {
            EXPECT_EQ(ReadDataFile("setting"), setting) << c.name << ": kept as it was";
        }
    }
}

TEST_F(LegacyMigrationTest, APassedTutorialInTheRecordOpensHome) {
    WriteDataFile("userdata", shell::EncodeUserData({5, 3, true, 1, true}));
    ASSERT_NE(Game::Instance(), nullptr);
    EXPECT_EQ(SceneAfterLoading(), GameConstValue::SceneNameHome);
}

TEST_F(LegacyMigrationTest, OnlyTheFirstStartCarries) {
    WriteDataFile("userdata", shell::EncodeUserData({42, 7, false, 12, true}));
    ASSERT_NE(Game::Instance(), nullptr);
    // Makes the document differ from the record, 41 against 42, so the next start reveals which of
    // the two it read.
    ASSERT_TRUE(U::ConsumeOneHint());
    NewProcess();
    ASSERT_NE(Game::Instance(), nullptr);
    EXPECT_EQ(U::mUserCoins, 41) << "the document, not the old record, is read from now on";

    // A device with a document of its own already: the records are left out.
    NewProcess();
    WriteDataFile("setting", shell::EncodeSetting({false, false, false}));
    ASSERT_NE(Game::Instance(), nullptr);
    EXPECT_TRUE(U::mMusicStatus);
}

// A damaged record is moved to a ".bad" name with its bytes intact, and does not hold back the
// other record: the "not a stream" case still takes music off from its good "setting".
TEST_F(LegacyMigrationTest, ADamagedRecordIsKeptAsideAndTheDefaultsStand) {
    std::vector<std::uint8_t> cut = shell::EncodeUserData({42, 7, false, 12, true});
    // Half of a valid stream begins correctly and breaks off, unlike the other cases, which are
    // wrong from the start or describe another class.
    cut.resize(cut.size() / 2);
    const struct {
        const char* name;
        std::vector<std::uint8_t> user;
        std::optional<StoredSetting> setting;
        Carried carried;
    } cases[] = {
        {"cut short", cut, {}, kDefaults},
        {"not a stream", {'o', 'l', 'd'}, StoredSetting{false, true, true}, {20, 3, 1, true, false, false, true, true}},
        {"another class", shell::EncodeSetting({false, false, false}), {}, kDefaults},
    };
    for (const auto& c : cases) {
        fs::remove(UserDataPath());
        // A ".bad" file left by the previous case could otherwise be mistaken for the one this
        // case should produce.
        fs::remove(DataFile("userdata.bad"));
        fs::remove(DataFile("setting"));
        NewProcess();
        engine::Log::Clear();
        WriteDataFile("userdata", c.user);
        if (c.setting) WriteDataFile("setting", shell::EncodeSetting(*c.setting));

        EXPECT_EQ(StartAndReload(), c.carried) << c.name;
        EXPECT_EQ(ReadDataFile("userdata.bad"), c.user) << c.name;
        EXPECT_FALSE(fs::exists(DataFile("userdata"))) << c.name << ": no defaults written in its place";
        EXPECT_TRUE(engine::Log::ContainsError("userdata")) << c.name;
    }

    // A damaged "setting" beside a good "userdata": the hints still come over.
    fs::remove(UserDataPath());
    // With the document gone and the instances dropped, this start carries again instead of
    // reading the result of the last case.
    NewProcess();
    WriteDataFile("userdata", shell::EncodeUserData({33, 4, true, 2, true}));
    WriteDataFile("setting", {'x'});
    EXPECT_EQ(StartAndReload(), (Carried{33, 4, 2, true, true, true, true, true}));
    EXPECT_TRUE(fs::exists(DataFile("setting.bad")));
}

}  // namespace
