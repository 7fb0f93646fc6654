#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../engine/SmallDisk.h"
#include "../shell/GameTestSupport.h"
#include "../shell/SolveFixtures.h"
#include "HomeSession.h"
#include "shell/Preferences.h"
#include "shell/SolveLog.h"
#include "shell/StoredRecords.h"

namespace {

// Saves of every kind that fail on a real disk: the player is told once per cause, in
// words, however many fail, and the solves file keeps whole lines only.
class SaveFailureTest : public GameObjectFixture {
protected:
    void SetUp() override {
        GameObjectFixture::SetUp();
        runner_ = std::make_unique<engine::HeadlessRunner>(*world_);
        RegisterGameScenes(*world_);
    }
    void TearDown() override {
        runner_.reset();
        disk_.reset();
        GameObjectFixture::TearDown();
    }

    // Each of the game's files written once, three times over.
    static void SaveEverything() {
        for (int round = 0; round < 3; ++round) {
            Verotile_UserData::SetMusicStatus(!Verotile_UserData::mMusicStatus, true);
            shell::PreferenceValues values = shell::Preferences::Current();
            values.musicVolume = values.musicVolume == 1.0f ? 0.5f : 1.0f;
            shell::Preferences::Change(values);
            Game::AddFinishedLevel(core::LevelType::Enum_4x4, 10 + round);
            shell::StoreLevelCounts(4, 10 + round, {1, 2});
            shell::AppendSolve(Solve(4, 456, 31));
        }
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (const auto& toast : platform_->toasts) texts.push_back(toast.text);
        return texts;
    }

    std::unique_ptr<engine::HeadlessRunner> runner_;
    std::unique_ptr<SmallDisk> disk_;
};

TEST_F(SaveFailureTest, AFullDiskAndThenAReadOnlyOneAreToldOnceEach) {
    ASSERT_TRUE(StartReadyGame(*runner_));
    disk_ = std::make_unique<SmallDisk>(folder_);
    if (!disk_->mounted()) GTEST_SKIP() << "mounting a small disk needs root";
    // A solves file a little short of a whole page, so that the next line is cut by the
    // full disk part way.
    std::string solves = std::string(shell::kSolvesHeader) + "\n";
    const std::string line = shell::FormatSolveLine(Solve(3, 300, 20)) + "\n";
    while (solves.size() + line.size() < 4096) solves += line;
    ASSERT_GT(solves.size(), 4096 - line.size());
    WriteDataFile("solves.csv", std::vector<std::uint8_t>(solves.begin(), solves.end()));
    ASSERT_TRUE(disk_->Fill());
    platform_->toasts.clear();

    SaveEverything();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Your progress cannot be saved: the disk is full"});
    const std::vector<std::uint8_t> kept = ReadDataFile("solves.csv");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), solves) << "whole lines only";

    ASSERT_TRUE(disk_->MakeReadOnly());
    SaveEverything();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Your progress cannot be saved: the disk is full",
                                                  "Your progress cannot be saved: the data folder is read-only"}));
}

// Whatever the cause, a failed save is told; a write outside the data folder (a
// screenshot, an export where the player chose) is not the game's progress.
TEST_F(SaveFailureTest, AnyFailedSaveInTheDataFolderIsTold) {
    ASSERT_TRUE(StartReadyGame(*runner_));
    platform_->toasts.clear();
    const std::filesystem::path outside =
        std::filesystem::temp_directory_path() / ("verotile-no-folder-" + std::to_string(::getpid())) / "x.png";
    EXPECT_FALSE(engine::WriteFileAtomically(outside.string(), "x"));
    EXPECT_TRUE(platform_->toasts.empty());
    // Where a level's folder should be stands a file: that level cannot be saved.
    WriteDataFile("solves-open", {});
    shell::StoreLevelCounts(3, 1, {1, 0});
    shell::StoreLevelCounts(3, 2, {1, 0});
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Your progress cannot be saved: the device could not write it"});
}

// The first save comes before the game has its words: here the user data of a new
// player, where the progress files are already there. It is told once the words are.
TEST_F(SaveFailureTest, AStartOnAReadOnlyFolderIsToldOnceTheTextsAreLoaded) {
    Game::ResetStatics();
    disk_ = std::make_unique<SmallDisk>(folder_);
    if (!disk_->mounted()) GTEST_SKIP() << "mounting a small disk needs root";
    for (int size = 3; size <= 6; ++size) {
        WriteDataFile("level_status_" + std::to_string(size) + "x" + std::to_string(size), shell::EncodeIntList({}));
    }
    ASSERT_TRUE(disk_->MakeReadOnly());
    platform_->toasts.clear();
    ASSERT_TRUE(StartReadyGame(*runner_));
    const std::vector<std::string> told{"Your progress cannot be saved: the data folder is read-only"};
    EXPECT_EQ(Toasts(), told);
    // Files in folders that could not be made say the same.
    SaveEverything();
    EXPECT_EQ(Toasts(), told);
}

}  // namespace
