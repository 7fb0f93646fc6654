/*
 * Checks undo against the move record, which holds the shuffle's moves first and the player's
 * after them, with mDisruptMoveCount marking the border. UndoMove turns the last player move
 * round, takes the lock and plays it, and the entry goes when playback ends. The tests therefore
 * wait for the lock to be released before they look at the length of the record.
 */
#include <vector>

#include "PlayFixture.h"
#include "shell/Verotile_UserData.h"

namespace {

using Dir = core::BlockMoveDirection;

// Used as a fixed shuffle for the 3x3 board: each index is within 0 to 8 and each offset is 1 or
// 2, so every entry really moves a line.
const std::vector<core::Move> kNineMoves = {
    {0, Dir::Enum_Horizontal, 1}, {4, Dir::Enum_Verticle, 2}, {8, Dir::Enum_Horizontal, 2},
    {3, Dir::Enum_Verticle, 1},   {7, Dir::Enum_Horizontal, 1}, {2, Dir::Enum_Verticle, 2},
    {5, Dir::Enum_Horizontal, 2}, {1, Dir::Enum_Verticle, 1},   {6, Dir::Enum_Verticle, 2},
};

class History : public PlayFixture {};

TEST_F(History, UndoTakesBackPlayerMovesButNeverTheShuffle) {
    TestController& c = MakeBoard(3, /*practiceMode=*/true);
    c.ApplyDisrupt(core::LevelData{}, kNineMoves);
    c.mGameStatus = GameStatus::Enum_Ready;
    const std::vector<int> shuffled = Cells();
    ASSERT_EQ(c.mLevelData.mDisruptMoveCount, 9);

    c.Move(4, Dir::Enum_Horizontal, -1, MoveOprerationType::Enum_AddMove, true);
    c.Move(2, Dir::Enum_Verticle, 1, MoveOprerationType::Enum_AddMove, true);
    ASSERT_EQ(c.mLevelData.mUserMoveList.size(), 11u);
    EXPECT_TRUE(undoButton_->interactable);

    // Two player moves on top of nine shuffle moves make 11, so two undos leave 10 and then 9.
    for (std::size_t left : {10u, 9u}) {
        c.UndoMove();
        EXPECT_TRUE(c.mOprLocked);
        RunUntilUnlocked();
        EXPECT_EQ(c.mLevelData.mUserMoveList.size(), left);
    }
    EXPECT_EQ(Cells(), shuffled);
    EXPECT_EQ(c.mGameStatus, GameStatus::Enum_Running);  // undo was the first action
    EXPECT_FALSE(undoButton_->interactable);

    // The record is now as long as the shuffle count, so a further undo must take no lock, start
    // no task and drop no entry.
    c.UndoMove();
    EXPECT_FALSE(c.mOprLocked);
    EXPECT_EQ(c.RunningTaskCount(), 0u);
    EXPECT_EQ(c.mLevelData.mUserMoveList.size(), 9u);
    EXPECT_EQ(c.mLevelData.mUserMoveList, kNineMoves);
}

TEST_F(History, UndoPlaysTheNegatedMoveAndLeavesNoTrace) {
    TestController& c = MakeBoard(4, true);
    // An empty shuffle keeps the count at 0, so the single move below is the player's and the
    // record can become empty again.
    c.ApplyDisrupt(core::LevelData{}, {});
    c.mGameStatus = GameStatus::Enum_Running;
    const std::vector<int> before = Cells();
    c.Move(6, Dir::Enum_Horizontal, 2, MoveOprerationType::Enum_AddMove, true);

    c.UndoMove();
    // The record is turned round in place until playback drops it.
    ASSERT_EQ(c.mLevelData.mUserMoveList.size(), 1u);
    EXPECT_EQ(c.mLevelData.mUserMoveList.back(), (core::Move{6, Dir::Enum_Horizontal, -2}));
    RunUntilUnlocked();
    EXPECT_TRUE(c.mLevelData.mUserMoveList.empty());
    EXPECT_EQ(Cells(), before);
}

TEST_F(History, UndoIsRefusedWhileLockedBeforeReadyOrAfterTheLevel) {
    TestController& c = MakeBoard(3, true);
    c.ApplyDisrupt(core::LevelData{}, kNineMoves);
    c.Move(0, Dir::Enum_Horizontal, 1, MoveOprerationType::Enum_AddMove, true);
    for (GameStatus status : {GameStatus::Enum_None, GameStatus::Enum_Over}) {
        c.mGameStatus = status;
        c.UndoMove();
        EXPECT_FALSE(c.mOprLocked);
    }
    c.mGameStatus = GameStatus::Enum_Running;
    c.mOprLocked = true;
    c.UndoMove();
    // The lock was already set, so it cannot show whether an undo began. The offset can: an undo
    // would have turned it into -1.
    EXPECT_EQ(c.mLevelData.mUserMoveList.back().mOffset, 1);
    c.mOprLocked = false;
    Game::mIsReady = false;
    c.UndoMove();
    EXPECT_FALSE(c.mOprLocked);
    EXPECT_EQ(c.mLevelData.mUserMoveList.size(), 10u);
}

TEST_F(History, DamagedRecordedMoveIsDroppedInsteadOfSticking) {
    TestController& c = MakeBoard(3, true);
    c.ApplyDisrupt(core::LevelData{}, kNineMoves);
    c.mGameStatus = GameStatus::Enum_Running;
    // As a damaged saved level could hold: re-applied without effect, but recorded.
    c.AddMove({40, Dir::Enum_Horizontal, 1});
    // With index 40 beyond the nine cells, a missing axis here and offset 0 next, none of the
    // three entries can be played. They bring the record to 12.
    c.AddMove({1, Dir::Enum_None, 1});
    c.AddMove({1, Dir::Enum_Verticle, 0});
    const std::vector<int> before = Cells();
    for (std::size_t left : {11u, 10u, 9u}) {
        c.UndoMove();
        // With nothing to play, no playback would come to release the lock, so the entry has to go
        // at once without the lock being taken.
        EXPECT_FALSE(c.mOprLocked);
        EXPECT_EQ(c.mLevelData.mUserMoveList.size(), left);
    }
    EXPECT_EQ(Cells(), before);
    EXPECT_TRUE(engine::Log::ContainsError("UndoMove"));
}

TEST_F(History, CampaignUndoPaysAHintWhileAnyAreLeft) {
    for (int hints : {4, 0}) {
        SCOPED_TRACE(hints);
        TestController& c = MakeBoard(3, /*practiceMode=*/false);
        c.ApplyDisrupt(core::LevelData{}, kNineMoves);
        c.mGameStatus = GameStatus::Enum_Running;
        Verotile_UserData::mUserCoins = hints;
        c.Move(0, Dir::Enum_Horizontal, 1, MoveOprerationType::Enum_AddMove, true);
        c.UndoMove();
        RunUntilUnlocked();
        EXPECT_EQ(c.mLevelData.mUserMoveList.size(), 9u);
        // Four hints become three; at zero the undo still works and the count does not go
        // negative.
        EXPECT_EQ(Verotile_UserData::mUserCoins, hints > 0 ? hints - 1 : 0);
        EXPECT_EQ(c.mHintInfoUpdates, 1);
    }
}

}  // namespace
