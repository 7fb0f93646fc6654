/*
 * Drives the board controller directly, without input or hint playback, to pin down what a move
 * does to the block order, the move record and the sound count. Moves permute one row or column
 * cyclically, and the operation type decides whether the record grows, shrinks or stays. The
 * remaining tests cover block positions, the win test, the clock start and the snapping of a line
 * to its places.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "tests/play/DragFixture.h"

namespace {

using Dir = core::BlockMoveDirection;
using Opr = MoveOprerationType;

std::vector<int> Solved(int n) {
    std::vector<int> cells(static_cast<std::size_t>(n * n));
    std::iota(cells.begin(), cells.end(), 0);
    return cells;
}

class MoveTest : public DragFixture {};

TEST_F(MoveTest, PermutesOneLineOrRefusesAndSaysWhetherAnOffsetWasGiven) {
    struct Case {
        const char* what;
        int index;
        Dir dir;
        int offset;
        bool result;
        std::vector<int> board;  // empty: unchanged
    };
    // Index 7 only selects the line. Moved by -1, row 2 turns from 6, 7, 8 into 7, 8, 6. Moved by
    // +1, column 1 turns from 1, 4, 7 into 7, 1, 4, so positive is towards higher rows. The result
    // is false for offset 0 alone: other refused moves return true and leave the board unchanged.
    const Case cases[] = {
        {"row 2 left", 7, Dir::Enum_Horizontal, -1, true, {0, 1, 2, 3, 4, 5, 7, 8, 6}},
        {"any index of the row", 6, Dir::Enum_Horizontal, -1, true, {0, 1, 2, 3, 4, 5, 7, 8, 6}},
        {"column 1 up", 7, Dir::Enum_Verticle, 1, true, {0, 7, 2, 3, 1, 5, 6, 4, 8}},
        {"any index of the column", 1, Dir::Enum_Verticle, 1, true, {0, 7, 2, 3, 1, 5, 6, 4, 8}},
        {"column down", 2, Dir::Enum_Verticle, -2, true, {0, 1, 8, 3, 4, 2, 6, 7, 5}},
        {"offset 0", 4, Dir::Enum_Horizontal, 0, false, {}},
        {"a whole turn", 4, Dir::Enum_Horizontal, 3, true, {}},
        {"more than a turn back", 4, Dir::Enum_Verticle, -4, true, {}},
        {"no axis", 4, Dir::Enum_None, 2, true, {}},
        {"index past the board", 9, Dir::Enum_Horizontal, 1, true, {}},
        {"negative index", -1, Dir::Enum_Verticle, 1, true, {}},
    };
    ColourBoardController& logic = Start(3, 300.0f);
    // A move reorders the blocks, so the untouched list is kept here and put back together with a
    // solved board before each case.
    const std::vector<GameLogicBase::ObjectRef> whole = logic.mBlockList;
    for (const Case& c : cases) {
        logic.mBlockList = whole;
        logic.mBoard = core::Board::Solved(3);
        const std::uint64_t soundsBefore = MoveSounds();
        EXPECT_EQ(logic.Move(c.index, c.dir, c.offset, Opr::Enum_AddMove, false), c.result) << c.what;
        EXPECT_EQ(logic.HomeIndices(), c.board.empty() ? Solved(3) : c.board) << c.what;
        // Refused moves record nothing and play nothing.
        const std::size_t recorded = c.board.empty() ? 0u : 1u;
        EXPECT_EQ(logic.mLevelData.mUserMoveList.size(), recorded) << c.what;
        EXPECT_EQ(MoveSounds() - soundsBefore, recorded) << c.what;
        if (recorded != 0) {
            EXPECT_EQ(logic.mLevelData.mUserMoveList.back(), (core::Move{c.index, c.dir, c.offset})) << c.what;
        }
        // Clearing the record lets the next case expect exactly zero or one entry.
        logic.mLevelData = {};
    }
}

TEST_F(MoveTest, InverseMovesAndWholeTurnsRestoreTheBoard) {
    ColourBoardController& logic = Start(4, 400.0f);
    logic.Move(5, Dir::Enum_Horizontal, 1, Opr::Enum_None, true);
    // Index 6 is in the same row as index 5, so the opposite offset undoes the first move although
    // the index differs.
    logic.Move(6, Dir::Enum_Horizontal, -1, Opr::Enum_None, true);
    EXPECT_EQ(logic.HomeIndices(), Solved(4));
    // Four single steps in a column of four make a whole turn.
    for (int i = 0; i < 4; ++i) logic.Move(9, Dir::Enum_Verticle, 1, Opr::Enum_None, true);
    EXPECT_EQ(logic.HomeIndices(), Solved(4));
    EXPECT_TRUE(logic.mLevelData.mUserMoveList.empty());
}

TEST_F(MoveTest, SilentRecordsAndUndoNeverDropsAShuffleMove) {
    ColourBoardController& logic = Start(4, 400.0f);
    logic.Move(1, Dir::Enum_Verticle, 2, Opr::Enum_AddMove, true);  // the shuffle
    // Marks the first record as part of the shuffle, which sets the floor that undo may not go
    // below.
    logic.mLevelData.mDisruptMoveCount = 1;
    logic.Move(4, Dir::Enum_Horizontal, 3, Opr::Enum_AddMove, true);
    EXPECT_EQ(logic.mLevelData.mUserMoveList.size(), 2u);
    EXPECT_EQ(MoveSounds(), 0u);

    // This undo takes the record from two entries to one. The next one finds only the shuffle's
    // entry, so it turns the board back but removes nothing.
    logic.Move(4, Dir::Enum_Horizontal, -3, Opr::Enum_UndoMove, true);
    logic.Move(1, Dir::Enum_Verticle, -2, Opr::Enum_UndoMove, true);  // the board goes back, the record stays
    EXPECT_EQ(logic.HomeIndices(), Solved(4));
    ASSERT_EQ(logic.mLevelData.mUserMoveList.size(), 1u);
    EXPECT_EQ(logic.mLevelData.mUserMoveList[0], (core::Move{1, Dir::Enum_Verticle, 2}));
}

TEST_F(MoveTest, StandardPositionsReachOffTheBoard) {
    ColourBoardController& logic = Start(4, 400.0f);
    EXPECT_EQ(logic.GetBlockStandardPositionByListIndex(5), (engine::Vector2{-50.0f, -50.0f}));
    // Place k of four lies at (k - 1.5) * 100, so place -1 is at -250 and place 4 at 250, each one
    // block beyond the board.
    EXPECT_EQ(logic.GetBlockStandardPosition(-1, 0, true), (engine::Vector2{-250.0f, -150.0f}));
    EXPECT_EQ(logic.GetBlockStandardPosition(4, 0, true), (engine::Vector2{250.0f, -150.0f}));
    EXPECT_EQ(logic.GetBlockStandardPosition(1, 4, false), (engine::Vector2{-50.0f, 250.0f}));
    for (int p = 0; p < 16; ++p) EXPECT_EQ(Block(p)->rect().anchoredPosition, logic.GetBlockStandardPositionByListIndex(p));
}

TEST_F(MoveTest, WinTestNeedsEveryBlockAtHome) {
    ColourBoardController& logic = Start(3, 300.0f);
    logic.CheckBlockStatus();
    EXPECT_EQ(logic.mLevelFinishedCount, 1);
    EXPECT_EQ(logic.mWinShownCount, 1);

    // Two blocks swapped on the board, the first and the last pair of the list.
    for (const auto& [a, b] : {std::pair{0, 1}, std::pair{7, 8}}) {
        // The board and the block list are swapped together so that they keep describing the same
        // arrangement. The same swap afterwards makes the picture whole again for the next pair.
        std::swap(logic.mBoard.mCells[static_cast<std::size_t>(a)], logic.mBoard.mCells[static_cast<std::size_t>(b)]);
        std::swap(logic.mBlockList[static_cast<std::size_t>(a)], logic.mBlockList[static_cast<std::size_t>(b)]);
        logic.CheckBlockStatus();
        EXPECT_EQ(logic.mLevelFinishedCount, 1) << a << " and " << b << " swapped";
        // The block named after a now stands at list index b, so the lookup follows the current
        // order and not the home order.
        EXPECT_EQ(logic.GetBlockIndexByBlockObjectName(std::to_string(a)), b);
        std::swap(logic.mBoard.mCells[static_cast<std::size_t>(a)], logic.mBoard.mCells[static_cast<std::size_t>(b)]);
        std::swap(logic.mBlockList[static_cast<std::size_t>(a)], logic.mBlockList[static_cast<std::size_t>(b)]);
    }
    // A block's name is only its label: the board alone says whether the picture is whole.
    Block(4)->SetName("04x");
    logic.CheckBlockStatus();
    EXPECT_EQ(logic.mLevelFinishedCount, 2);
    // The lookup needs the exact name: "04x" does not match "4", and -1 reports that no block was
    // found.
    EXPECT_EQ(logic.GetBlockIndexByBlockObjectName("4"), -1);
}

TEST_F(MoveTest, StatusChangeStartsTheClockOnlyFromReady) {
    ColourBoardController& logic = Start(3, 300.0f);
    // Time has to pass first, so that a start time taken from the world clock differs from zero.
    runner_->RunFrames(30);
    logic.SetGameStatus(GameStatus::Enum_Running);
    const float started = logic.mTimeBegin;
    EXPECT_NEAR(started, world_->time().time(), 1e-4);
    runner_->RunFrames(30);
    // Going from over back to running must keep the old start time. The frames run before this
    // would expose a restarted clock.
    logic.SetGameStatus(GameStatus::Enum_Over);
    logic.SetGameStatus(GameStatus::Enum_Running);
    EXPECT_EQ(logic.mTimeBegin, started);
    EXPECT_EQ(logic.mGameStatus, GameStatus::Enum_Running);
}

TEST_F(MoveTest, UrgentPlacementSnapsOnlyTheLineAndHidesTheBackups) {
    ColourBoardController& logic = Start(4, 400.0f);
    // Shifting every block makes a snapped one distinguishable from one that was left alone.
    for (int p = 0; p < 16; ++p) Block(p)->rect().anchoredPosition += engine::Vector2{7.0f, 3.0f};
    Backup(2)->SetActive(true);
    // Index 9 on a board four wide is column 1, so just the blocks at 1, 5, 9 and 13 return home
    // and the others keep the shift.
    logic.UpdateSingleRowOrColumnPosition(9, Dir::Enum_Verticle, true);
    for (int p = 0; p < 16; ++p) {
        const engine::Vector2 home = logic.GetBlockStandardPositionByListIndex(p);
        EXPECT_EQ(Block(p)->rect().anchoredPosition, (p % 4 == 1 ? home : home + engine::Vector2{7.0f, 3.0f})) << p;
    }
    EXPECT_FALSE(Backup(2)->activeSelf());
    // The same index taken as a row covers 8 to 11. Block 8 was outside column 1 and is still
    // shifted until this call.
    logic.UpdateSingleRowOrColumnPosition(9, Dir::Enum_Horizontal, true);
    EXPECT_EQ(Block(8)->rect().anchoredPosition, logic.GetBlockStandardPositionByListIndex(8));
}

}  // namespace
