/*
 * Checks how a win is rated in stars and how the best rating of a level is kept on disk. The
 * rating is a plain function tried over a table of cases. The store is tried through real files in
 * the fixture's data folder, a file per board size with a line per level, so the tests can compare
 * its bytes, damage them, and read the result back through LoadLevelStars.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "shell/LevelStars.h"

namespace {

TEST(LevelStarsRule, StarsFollowTheMovesAgainstTheShortestKnown) {
    // The rows fit these limits: up to 1.5 times the shortest gives 3 stars, up to 2.5 times gives
    // 2, more gives 1, and a hint caps the result at 2. Against 3 moves the limits are 4.5 and
    // 7.5, so 4 earns 3 stars, 7 earns 2 and 8 earns 1. A shortest of 0 still leaves 2 stars for 2
    // moves.
    const struct {
        int moves, shortest;
        bool hinted;
        int stars;
    } cases[] = {
        {10, 10, false, 3}, {15, 10, false, 3}, {16, 10, false, 2}, {25, 10, false, 2}, {26, 10, false, 1},
        {10, 10, true, 2},  {25, 10, true, 2},  {26, 10, true, 1},  {4, 3, false, 3},   {5, 3, false, 2},
        {7, 3, false, 2},   {8, 3, false, 1},   {0, 0, false, 3},   {2, 0, false, 2},   {300, 14, false, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell::StarsForWin(c.moves, c.shortest, c.hinted), c.stars)
            << c.moves << " moves against " << c.shortest << (c.hinted ? ", hinted" : "");
    }
}

class LevelStarsFile : public GameObjectFixture {};

// Kept stars survive a new process: they live only in the file. A better count replaces
// the stored one, a worse one never does.
TEST_F(LevelStarsFile, TheBestStarsOfEachLevelAreKept) {
    EXPECT_TRUE(shell::KeepLevelStars(4, 7, 2));
    EXPECT_TRUE(shell::KeepLevelStars(4, 12, 1));
    // Level 7 already has 2 stars, so this changes nothing and returns false.
    EXPECT_FALSE(shell::KeepLevelStars(4, 7, 1));
    EXPECT_TRUE(shell::KeepLevelStars(4, 12, 3));
    EXPECT_TRUE(shell::KeepLevelStars(3, 7, 3));
    EXPECT_EQ(shell::LoadLevelStars(4), (shell::LevelStarsMap{{7, 2}, {12, 3}}));
    EXPECT_EQ(shell::TotalLevelStars(4), 5);
    EXPECT_EQ(shell::TotalLevelStars(5), 0);
    const std::vector<std::uint8_t> file = ReadDataFile("level_stars_4x4");
    EXPECT_EQ(std::string(file.begin(), file.end()), "7 2\n12 3\n");
}

// A damaged file is set aside whole and its size starts again; the other sizes keep theirs.
TEST_F(LevelStarsFile, ADamagedFileIsKeptAsideWithoutTouchingTheOthers) {
    // One bad line condemns the file even after a good one. The others hold 4 stars, no number, a
    // missing field and a negative level.
    const std::vector<std::string> damaged = {"7 2\n12 three\n", "7 4\n", "x\n", "7\n", "-1 2\n"};
    ASSERT_TRUE(shell::KeepLevelStars(3, 1, 3));
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        WriteDataFile("level_stars_5x5", std::vector<std::uint8_t>(text.begin(), text.end()));
        // Without this, the copy set aside in the previous round could satisfy the check below.
        std::filesystem::remove(DataFile("level_stars_5x5.bad"));
        EXPECT_EQ(shell::LoadLevelStars(5), shell::LevelStarsMap{});
        EXPECT_TRUE(std::filesystem::exists(DataFile("level_stars_5x5.bad")));
        const std::vector<std::uint8_t> aside = ReadDataFile("level_stars_5x5.bad");
        EXPECT_EQ(std::string(aside.begin(), aside.end()), text);
        EXPECT_TRUE(shell::KeepLevelStars(5, 2, 1)) << "the size saves again";
        EXPECT_EQ(shell::LoadLevelStars(5), (shell::LevelStarsMap{{2, 1}}));
        EXPECT_EQ(shell::LoadLevelStars(3), (shell::LevelStarsMap{{1, 3}}));
    }
}

}  // namespace
