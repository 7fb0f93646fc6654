/*
 * Checks the two binary records behind UserData and Setting: default values, saving after a
 * change, limits of the hint count and handling of damaged files. Both are single instances that
 * read their file on first use, so a test writes a file, restarts, and then asks for the instance.
 * Results are compared in memory and in the file, decoded from disk. Several tests also run
 * CopyUserDataBinaryToXml, which brings the hint count into the XML document.
 */
#include <pugixml.hpp>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/AtomicFile.h"
#include "shell/Setting.h"
#include "shell/StoredRecords.h"
#include "shell/UserData.h"
#include "tests/shell/GameTestSupport.h"

namespace {

using shell::StoredSetting;
using shell::StoredUserData;

class LegacyRecordsTest : public GameObjectFixture {
protected:
    // The instances are dropped before the base set-up and again before its tear-down, so a record
    // loaded in one test doesn't reach the next.
    void SetUp() override {
        UserData::ResetInstance();
        Setting::ResetInstance();
        GameObjectFixture::SetUp();
    }
    void TearDown() override {
        UserData::ResetInstance();
        Setting::ResetInstance();
        GameObjectFixture::TearDown();
    }

    // A new process: the next Instance() reads the file again.
    static void Restart() {
        UserData::ResetInstance();
        Setting::ResetInstance();
    }

    // Decodes the bytes on disk, not the live instance, so it shows what was really saved. Bytes
    // that don't decode give a record of nulls, which matches none of the expected values.
    StoredUserData UserDataFile() const {
        return shell::DecodeUserData(ReadDataFile("userdata")).value_or(StoredUserData{});
    }
    StoredSetting SettingFile() const { return shell::DecodeSetting(ReadDataFile("setting")).value_or(StoredSetting{}); }

    // Reads the coin element straight from the XML, independent of the game's own loader. A
    // missing element gives an empty string.
    std::string DocumentCoin() const {
        pugi::xml_document document;
        EXPECT_TRUE(document.load_file(UserDataPath().c_str()));
        return document.child("root").child("coin").text().get();
    }
};

StoredUserData Loaded(const UserData& record) { return record.ToStored(); }
StoredSetting Loaded(const Setting& record) { return record.ToStored(); }

// These are the defaults of the old record. Its 100 hints are distinct from the 20 that the
// document shows when the record is damaged.
const StoredUserData kUserDataDefaults{100, 3, true, 1, false};
const StoredSetting kSettingDefaults{true, true, true};

// Defaults are filled in member by member, so a null beside real values doesn't discard them. A
// stored -2 is loaded as it is; reading a record doesn't bring the count into range.
TEST_F(LegacyRecordsTest, NullMembersTakeTheirDefaults) {
    const struct {
        StoredUserData file;
        StoredUserData loaded;
    } user_cases[] = {
        {{}, kUserDataDefaults},
        {{std::nullopt, 7, false, 4, true}, {100, 7, false, 4, true}},
        {{-2, std::nullopt, std::nullopt, 9, std::nullopt}, {-2, 3, true, 9, false}},
    };
    for (const auto& c : user_cases) {
        // The instance is kept after its first use, so without a restart the file of the next case
        // would not be read.
        Restart();
        WriteDataFile("userdata", shell::EncodeUserData(c.file));
        const UserData* record = UserData::Instance();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(Loaded(*record), c.loaded);
    }

    const struct {
        StoredSetting file;
        StoredSetting loaded;
    } setting_cases[] = {
        {{}, kSettingDefaults},
        {{false, std::nullopt, false}, {false, true, false}},
    };
    for (const auto& c : setting_cases) {
        Restart();
        WriteDataFile("setting", shell::EncodeSetting(c.file));
        const Setting* record = Setting::Instance();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(Loaded(*record), c.loaded);
    }
}

// Asking for a record whose file is missing creates the file with the defaults, and the copy then
// carries its 100 hints into the document.
TEST_F(LegacyRecordsTest, MissingFilesAreWrittenWithTheDefaults) {
    ASSERT_FALSE(std::filesystem::exists(DataFile("userdata")));
    Verotile_UserData::CopyUserDataBinaryToXml();
    EXPECT_EQ(UserDataFile(), kUserDataDefaults);
    EXPECT_EQ(Verotile_UserData::mUserCoins, 100);
    EXPECT_EQ(DocumentCoin(), "100");

    ASSERT_NE(Setting::Instance(), nullptr);
    EXPECT_EQ(SettingFile(), kSettingDefaults);
    EXPECT_EQ(Setting::Instance(), Setting::Instance());
}

TEST_F(LegacyRecordsTest, ChangesLiveOnInTheFiles) {
    UserData* user = UserData::Instance();
    ASSERT_NE(user, nullptr);
    user->SetPracticeMapSize(7);
    user->SetPracticeMapSize(10);  // out of range: ignored
    user->SetPracticeImageSourceAndLevelNumber(false, 12);
    EXPECT_TRUE(user->ConsumeOneHint());
    user->SetPracticeImageSourceAndLevelNumber(true, 0);  // kept in memory only

    // The switches of Setting refuse changes until this flag is set, so without it both calls
    // below would return false.
    Game::mIsReady = true;
    Setting* setting = Setting::Instance();
    ASSERT_NE(setting, nullptr);
    EXPECT_TRUE(setting->SetSoundStatus(false));
    EXPECT_TRUE(setting->SetShowABC123(false));

    Restart();
    ASSERT_NE(UserData::Instance(), nullptr);
    // 100 hints less one leaves 99, the refused size 10 leaves 7, and the image source and level
    // are those of the last saved call, false and 12.
    EXPECT_EQ(Loaded(*UserData::Instance()), (StoredUserData{99, 7, false, 12, false}));
    ASSERT_NE(Setting::Instance(), nullptr);
    EXPECT_EQ(Loaded(*Setting::Instance()), (StoredSetting{true, false, false}));

    // Only the hint count moves into the document.
    WriteDataFile("userdata", shell::EncodeUserData({42, 5, false, 3, true}));
    Restart();
    Verotile_UserData::CopyUserDataBinaryToXml();
    EXPECT_EQ(Verotile_UserData::mUserCoins, 42);
    EXPECT_EQ(DocumentCoin(), "42");
    EXPECT_FALSE(Verotile_UserData::mBeginnerPassed);
    EXPECT_EQ(Verotile_UserData::mPracticeMapSize, 3);
}

TEST_F(LegacyRecordsTest, SwitchesChangeOnlyOnceTheGameIsReady) {
    const struct {
        const char* name;
        std::function<bool(Setting&, bool)> set;
        // Pointing at the member lets one loop change the expected value of just the switch under
        // test, so a setter that touched another one would show up.
        std::optional<bool> StoredSetting::*member;
    } switches[] = {
        {"music", &Setting::SetMusicStatus, &StoredSetting::mMusicStatus},
        {"sound", &Setting::SetSoundStatus, &StoredSetting::mSoundStatus},
        {"abc123", &Setting::SetShowABC123, &StoredSetting::mShowABC123},
    };
    for (const auto& s : switches) {
        Restart();
        std::filesystem::remove(DataFile("setting"));
        Game::mIsReady = false;
        Setting* setting = Setting::Instance();
        ASSERT_NE(setting, nullptr);
        // Taken after Instance(), which has just created the missing file; from here on a changed
        // inode means a further save.
        const ino_t written = InodeOf(DataFile("setting"));

        EXPECT_FALSE(s.set(*setting, false)) << s.name;
        EXPECT_EQ(InodeOf(DataFile("setting")), written) << s.name;
        EXPECT_EQ(Loaded(*setting), kSettingDefaults) << s.name;

        Game::mIsReady = true;
        // Setting a switch to the value it already has reports no change and saves nothing.
        EXPECT_FALSE(s.set(*setting, true)) << s.name << ": already on";
        EXPECT_EQ(InodeOf(DataFile("setting")), written) << s.name;
        EXPECT_TRUE(s.set(*setting, false)) << s.name;
        StoredSetting expected = kSettingDefaults;
        expected.*s.member = false;
        EXPECT_EQ(SettingFile(), expected) << s.name;
    }
}

TEST_F(LegacyRecordsTest, HintCountsFromTheFileStopAtTheEndsOfTheirRange) {
    // Additions stop at the top instead of wrapping: INT_MAX - 2 plus a bonus of 5 ends at
    // INT_MAX, though the call still reports 5. A bonus of 7 counts as 5, so 10 becomes 15, and a
    // reward on -3 leaves 20. Consuming at zero or below fails and changes nothing, which keeps
    // INT_MIN from wrapping.
    const struct {
        const char* name;
        int stored;
        std::function<int(UserData&)> operation;
        int result;
        int hints;
    } cases[] = {
        {"bonus capped at five", 10, [](UserData& u) { return u.Bonus(7); }, 5, 15},
        {"no bonus", 10, [](UserData& u) { return u.Bonus(0); }, 0, 10},
        {"bonus near the top", INT_MAX - 2, [](UserData& u) { return u.Bonus(5); }, 5, INT_MAX},
        {"reward on a debt", -3, [](UserData& u) { return u.RewardHints(), 0; }, 0, 20},
        {"reward near the top", INT_MAX - 1, [](UserData& u) { return u.RewardHints(), 0; }, 0, INT_MAX},
        {"consume at zero", 0, [](UserData& u) { return int{u.ConsumeOneHint()}; }, 0, 0},
        {"consume at the bottom", INT_MIN, [](UserData& u) { return int{u.ConsumeOneHint()}; }, 0, INT_MIN},
    };
    for (const auto& c : cases) {
        Restart();
        WriteDataFile("userdata", shell::EncodeUserData({c.stored, 3, true, 1, false}));
        UserData* user = UserData::Instance();
        ASSERT_NE(user, nullptr) << c.name;
        EXPECT_EQ(c.operation(*user), c.result) << c.name;
        EXPECT_EQ(user->mHints, c.hints) << c.name;
        EXPECT_EQ(UserDataFile().mHints, c.hints) << c.name;
    }
}

// The game object has to exist before the reward, since the flag that is checked belongs to it.
TEST_F(LegacyRecordsTest, RewardRaisesTheHintRefreshFlag) {
    Game* game = GameWithoutLoading();
    ASSERT_NE(game, nullptr);
    UserData::Instance()->RewardHints();
    EXPECT_TRUE(game->mNeedingUpdateHintInfo);
}

// A damaged file is treated differently from a missing one: there is no instance, no default file
// is written, and the document shows 20 hints, not 100.
TEST_F(LegacyRecordsTest, DamagedFileGivesNoRecordAndKeepsTheEvidence) {
    std::vector<std::uint8_t> cut = shell::EncodeUserData({5, 3, true, 1, false});
    cut.resize(cut.size() / 2);
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"not a stream", {'h', 'i', 'n', 't', 's'}},
        {"empty", {}},
        {"cut short", cut},
        {"another class", shell::EncodeSetting({true, true, true})},
    };
    for (const auto& c : cases) {
        Restart();
        engine::Log::Clear();
        std::filesystem::remove(DataFile("userdata.bad"));
        WriteDataFile("userdata", c.bytes);

        EXPECT_EQ(UserData::Instance(), nullptr) << c.name;
        // By now the file has been moved aside and looks missing. The second call must still give
        // null, or it would create defaults as it does for a new player.
        EXPECT_EQ(UserData::Instance(), nullptr) << c.name << ": later calls";
        Verotile_UserData::CopyUserDataBinaryToXml();
        EXPECT_EQ(Verotile_UserData::mUserCoins, 20) << c.name;
        EXPECT_EQ(DocumentCoin(), "20") << c.name;
        EXPECT_FALSE(std::filesystem::exists(DataFile("userdata"))) << c.name << ": no defaults written";
        EXPECT_EQ(ReadDataFile("userdata.bad"), c.bytes) << c.name;
        EXPECT_TRUE(engine::Log::ContainsError("userdata.bad")) << c.name;
    }

    // The same mismatch the other way round: a valid stream of the wrong class is refused for
    // "setting" too.
    WriteDataFile("setting", shell::EncodeUserData({}));
    EXPECT_EQ(Setting::Instance(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(DataFile("setting")));
}

}  // namespace
