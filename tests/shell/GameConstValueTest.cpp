/*
 * Points the data folder at a path two levels deep that does not exist yet, and checks that asking
 * for the user data file name leaves that folder created and logged.
 */
#include "shell/GameConstValue.h"
#include "tests/shell/GameFixture.h"

namespace {

using GameConstValueTest = GameFixture;

TEST_F(GameConstValueTest, UserDataDocumentLiesDirectlyInTheDataFolder) {
    const std::filesystem::path fresh = folder_ / "not" / "yet";
    engine::DataFolder::SetOverride(fresh);
    EXPECT_EQ(GameConstValue::GetUserDataXmlFileNameLocally(), (fresh / "user_data_verotile.xml").string());
    EXPECT_TRUE(std::filesystem::is_directory(fresh));
    EXPECT_EQ(GameConstValue::GetGameFolderLocally(), fresh.string());
    EXPECT_TRUE(engine::Log::Contains("GetGameDirLocally: " + fresh.string()));
}

}  // namespace
