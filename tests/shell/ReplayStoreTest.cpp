/*
 * Checks the store of recorded games: how a replay is named, read back, thinned out and refused.
 * Tests store a small valid game under a given time and look at the files in the replays folder.
 * The name returned by StoreReplay is the key LoadReplay takes, so both must agree on its form.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/io/Log.h"
#include "shell/ReplayStore.h"
#include "tests/shell/GameTestSupport.h"

namespace {

// A 3x3 game of one move.
core::Replay OneMoveGame() {
    core::Replay replay;
    replay.mode = "daily";
    replay.picture = "picture-2";
    replay.start = core::Board::Solved(3);
    // Row 0 is shifted by 1 from the solved board, so the single move by -1 makes the picture
    // whole again.
    replay.start.ApplyMove(0, core::BlockMoveDirection::Enum_Horizontal, 1);
    replay.moves = {{35, {0, core::BlockMoveDirection::Enum_Horizontal, -1}}};
    return replay;
}

// The solves line's time of solve k: one a minute from 2026-12-24 00:00:00.
std::string When(int k) {
    char text[32];
    // Solve 65 gets 01:05:00, so later solves also sort later by name.
    std::snprintf(text, sizeof text, "2026-12-24T%02d:%02d:00Z", k / 60, k % 60);
    return text;
}

using ReplayStoreTest = GameObjectFixture;

TEST_F(ReplayStoreTest, AStoredReplayReadsBackByTheNameTheSolveLineGets) {
    const auto name = shell::StoreReplay(OneMoveGame(), "2026-12-24T11:48:09Z");
    ASSERT_TRUE(name);
    // The name is the time without its dashes and colons, plus a counter that keeps solves of the
    // same second apart.
    EXPECT_EQ(*name, "20261224T114809Z-1.replay");
    EXPECT_EQ(shell::StoreReplay(OneMoveGame(), "2026-12-24T11:48:09Z"), "20261224T114809Z-2.replay")
        << "a second solve in the same second";
    const auto back = shell::LoadReplay(*name);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, OneMoveGame());
}

TEST_F(ReplayStoreTest, OnlyTheNewestTwoHundredAreKeptAndOtherFilesStay) {
    std::filesystem::create_directories(folder_ / "replays");
    WriteDataFile("replays/notes.txt", std::vector<std::uint8_t>{'h', 'i'});
    // Five more than the limit are stored, so solves 0 to 4 must go. 00:04 is the last one dropped
    // and 00:05 the oldest one left.
    for (int k = 0; k < shell::kKeptReplays + 5; ++k) ASSERT_TRUE(shell::StoreReplay(OneMoveGame(), When(k)));
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "replays")) {
        kept += shell::IsReplayFileName(entry.path().filename().string()) ? 1 : 0;
    }
    EXPECT_EQ(kept, shell::kKeptReplays);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "replays/20261224T000400Z-1.replay")) << "the fifth oldest";
    EXPECT_TRUE(std::filesystem::exists(folder_ / "replays/20261224T000500Z-1.replay"));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "replays/notes.txt")) << "not the game's";
}

TEST_F(ReplayStoreTest, ADamagedReplayIsSetAsideAndRefusedWithTheReason) {
    const std::string name = *shell::StoreReplay(OneMoveGame(), "2026-12-24T11:48:09Z");
    std::string text = core::FormatReplay(OneMoveGame());
    // The text stays well formed, so reading alone would accept it. Only playing the moves shows
    // the row shifted by 2 instead of 0.
    text.replace(text.find("row 0 -1"), 8, "row 0 1");  // the move no longer makes the picture whole
    WriteDataFile("replays/" + name, std::vector<std::uint8_t>(text.begin(), text.end()));

    const auto refused = shell::LoadReplay(name);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("the picture is not whole"), std::string::npos) << refused.error();
    EXPECT_TRUE(engine::Log::ContainsError("is damaged"));
    EXPECT_TRUE(std::filesystem::exists(folder_ / ("replays/" + name + ".bad")));
    EXPECT_FALSE(shell::LoadReplay("../solves.csv")) << "only the game's own names";
}

}  // namespace
