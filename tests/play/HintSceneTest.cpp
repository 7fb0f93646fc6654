/*
 * Shuffles a real 5x5 picture board and presses hint until the level counts as finished, checking
 * that the pieces end in solved order. Each round presses once, steps one frame so that playback
 * can take the lock, then waits for its release. Coins, move records and final positions are
 * compared at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "BoardFixture.h"
#include "core/Board.h"
#include <string>
#include "shell/Verotile_UserData.h"

namespace {

TEST_F(BoardTest, RepeatedHintsRestoreAShuffled5x5PictureAndTheWinTestFires) {
    Content(1000);
    BoardTestController* board = Open(5);
    ASSERT_TRUE(RunUntilBuilt());
    board->Shuffle(5);
    const auto cells = [board] {
        std::vector<int> list;
        for (const auto& block : board->mBlockList) list.push_back(std::stoi(block->name()));
        return list;
    };
    ASSERT_NE(cells(), core::Board::Solved(5).mCells);
    Verotile_UserData::mUserCoins = 1000;

    int hints = 0;
    while (board->mLevelsFinished == 0 && hints < 200) {
        board->Hint();
        ++hints;
        runner_->RunFrames(1);
        ASSERT_TRUE(board->mOprLocked) << "hint " << hints << " played nothing";
        if (hints == 2) {  // the blocks have faded in: a slide half-way, for a look
            runner_->RunFrames(12);
            ASSERT_TRUE(runner_->SaveScreenshot(VEROTILE_TEST_OUTPUT_DIR "/hint-slide.png"));
        }
        // The next press has to wait for this release, because a hint pressed while playback holds
        // the lock is ignored.
        ASSERT_TRUE(runner_->RunUntil([board] { return !board->mOprLocked; }, 4000));
    }
    EXPECT_EQ(cells(), core::Board::Solved(5).mCells);
    EXPECT_EQ(board->mLevelsFinished, 1);
    EXPECT_EQ(Verotile_UserData::mUserCoins, 1000 - hints);
    // The records also hold the shuffle, which accounts for the 25 taken off here, so what remains
    // is the player's share.
    EXPECT_EQ(board->PlayerMoveCount(), static_cast<int>(board->mLevelData.mUserMoveList.size()) - 25);
    for (int p = 0; p < 25; ++p) {
        const engine::Vector2 at = board->mBlockList[p]->rect().anchoredPosition;
        EXPECT_NEAR(at.x, board->GetBlockStandardPositionByListIndex(p).x, 1e-2);
        EXPECT_NEAR(at.y, board->GetBlockStandardPositionByListIndex(p).y, 1e-2);
    }
    for (const auto& backup : board->mBackUpBlockList) EXPECT_FALSE(backup->activeSelf());
}

}  // namespace
