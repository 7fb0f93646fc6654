/*
 * Wins a practice game with one move, its undo and then hints, and checks the replay stored for
 * it. The solve log leads to the replay: its single record names the file, which is loaded and
 * compared with the shuffled board, the record and the rules of a won game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PracticeSession.h"
#include "core/Replay.h"
#include "shell/ReplayStore.h"
#include "shell/SolveLog.h"

namespace {

using ReplayTest = PracticeSession;

// The player's own move, one that goes back, then hints until the picture is whole.
void WinWithAnUndoAndHints(PracticeController& practice, engine::HeadlessRunner& runner) {
    ASSERT_TRUE(practice.PlayLineMove(0, core::BlockMoveDirection::Enum_Horizontal, 1));
    runner.RunFrames(30);
    practice.UndoMove();
    // The undo holds the board locked while it runs; a hint is asked for only once the lock is
    // released.
    ASSERT_TRUE(runner.RunUntil([&] { return !practice.mOprLocked; }, 400));
    // The limit of 40 ends the loop if hints never finish the picture; the status check after it
    // then fails.
    for (int hints = 0; hints < 40 && practice.mGameStatus != GameStatus::Enum_Over; ++hints) {
        practice.OnHintButtonClicked();
        // Without these frames the wait below could end before the hint has taken the lock.
        runner.RunFrames(2);
        ASSERT_TRUE(runner.RunUntil([&] { return !practice.mOprLocked; }, 2000));
    }
    ASSERT_EQ(practice.mGameStatus, GameStatus::Enum_Over);
}

TEST_F(ReplayTest, AWonGameKeepsItsShuffleAndEveryShiftWithItsTime) {
    Open();
    // A copy, taken before the first move changes the board.
    const core::Board shuffled = practice_->mBoard;
    WinWithAnUndoAndHints(*practice_, *runner_);

    const std::vector<shell::SolveRecord> solves = shell::ReadSolves()->records;
    ASSERT_EQ(solves.size(), 1u);
    ASSERT_TRUE(shell::IsReplayFileName(solves[0].replay)) << solves[0].replay;
    const auto replay = shell::LoadReplay(solves[0].replay);
    ASSERT_TRUE(replay) << replay.error();
    EXPECT_EQ(replay->start, shuffled);
    EXPECT_EQ(replay->mode, "practice");
    EXPECT_EQ(replay->picture, solves[0].picture);
    // The undo is a shift of its own: two more than the moves counted.
    EXPECT_EQ(replay->moves.size(), static_cast<std::size_t>(solves[0].moves) + 2);
    // Undoing takes the first move out of the count, while the replay keeps both shifts: with 5
    // counted moves it holds 7, the first two being an offset and its negative.
    EXPECT_EQ(replay->moves[1].move.mOffset, -replay->moves[0].move.mOffset);
    EXPECT_TRUE(core::BoardAfter(*replay, replay->moves.size()).IsWhole());
    EXPECT_GT(replay->LastTenths(), replay->moves.front().tenths);
    EXPECT_LE(replay->LastTenths(), solves[0].tenths);
}

}  // namespace
