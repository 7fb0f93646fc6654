/*
 * Exercises the move history in front of a board: Apply changes the board and, depending on the
 * kind of move, the move list in the level record. The history works on the caller's own board and
 * record, so the tests read and change them directly. Moves to redo are kept in a separate list.
 */
#include <gtest/gtest.h>

#include "play/BoardHistory.h"

namespace {

using Dir = core::BlockMoveDirection;
using Opr = MoveOprerationType;

TEST(BoardHistory, RecordsWhatTheBoardTookAndNeverTakesBackTheShuffle) {
    core::Board board = core::Board::Solved(3);
    core::LevelData record;
    play::BoardHistory history(board, record);
    ASSERT_TRUE(history.Apply({1, Dir::Enum_Verticle, 1}, Opr::Enum_AddMove));  // the shuffle
    // As many entries at the start of the list as this count says are the shuffle: one entry gives
    // 0 player moves, two give 1.
    record.mDisruptMoveCount = 1;
    // Refused in turn: block 9 when a 3x3 board has 0 to 8, a move without direction, and a shift
    // of 3, a full turn that changes nothing.
    EXPECT_FALSE(history.Apply({9, Dir::Enum_Horizontal, 1}, Opr::Enum_AddMove));
    EXPECT_FALSE(history.Apply({4, Dir::Enum_None, 1}, Opr::Enum_AddMove));
    EXPECT_FALSE(history.Apply({4, Dir::Enum_Horizontal, 3}, Opr::Enum_AddMove));
    EXPECT_EQ(history.PlayerMoveCount(), 0);
    ASSERT_TRUE(history.Apply({4, Dir::Enum_Horizontal, 1}, Opr::Enum_AddMove));
    EXPECT_EQ(history.PlayerMoveCount(), 1);

    EXPECT_TRUE(history.Apply({4, Dir::Enum_Horizontal, -1}, Opr::Enum_UndoMove));
    EXPECT_TRUE(history.Apply({1, Dir::Enum_Verticle, -1}, Opr::Enum_UndoMove));  // the board goes back, the record stays
    EXPECT_EQ(board, core::Board::Solved(3));
    EXPECT_EQ(record.mUserMoveList, (std::vector<core::Move>{{1, Dir::Enum_Verticle, 1}}));
    EXPECT_TRUE(history.Apply({2, Dir::Enum_Verticle, 1}, Opr::Enum_None));  // applied, not recorded
    EXPECT_EQ(record.mUserMoveList.size(), 1u);
}

TEST(BoardHistory, ANewMoveEndsTheRedoListAndARedoDoesNot) {
    core::Board board = core::Board::Solved(4);
    core::LevelData record;
    play::BoardHistory history(board, record);
    history.KeepForRedo({5, Dir::Enum_Horizontal, 1});
    history.KeepForRedo({6, Dir::Enum_Verticle, 2});
    EXPECT_EQ(history.NextRedo(), (core::Move{6, Dir::Enum_Verticle, 2}));

    // Between BeginRedo and EndRedo an added move leaves the redo list alone; outside them it
    // empties the list, as the last Apply here does. EndRedo(true) then drops the entry just
    // redone, the one that was kept last.
    history.BeginRedo();
    history.Apply(history.NextRedo(), Opr::Enum_AddMove);
    history.EndRedo(true);
    ASSERT_TRUE(history.CanRedo());
    EXPECT_EQ(history.NextRedo(), (core::Move{5, Dir::Enum_Horizontal, 1}));

    history.BeginRedo();
    history.EndRedo(false);  // refused: still there
    EXPECT_TRUE(history.CanRedo());
    history.Apply({0, Dir::Enum_Horizontal, 1}, Opr::Enum_AddMove);
    EXPECT_FALSE(history.CanRedo());
}

}  // namespace
