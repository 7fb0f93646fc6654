/*
 * Tests hints from the button press to the last played move, on bare boards without the game's
 * real content. A hint is first accepted or refused, then a solver produces a solution, and its
 * steps are played as animated moves under a lock that blocks further hints. When playback ends, a
 * campaign hint is paid for and the win test runs. The first group of tests feeds handmade
 * solutions straight into playback; the second starts from a board and lets the solvers answer.
 */
#include <cmath>

#include "PlayFixture.h"
#include "core/Board.h"
#include "engine/scene/World.h"
#include "shell/Preferences.h"

namespace {

using Dir = core::BlockMoveDirection;

// Builds one step from its starting cell, given as column and row, and the displacements to play
// from there in order.
core::Step MakeStep(engine::Vector2Int pos, std::vector<engine::Vector2Int> moves) {
    core::Step step;
    step.mPos = pos;
    step.mMoveList = std::move(moves);
    return step;
}

// Three steps, five moves; the tracked cell follows each step's moves.
core::Solution FiveMoves() {
    core::Solution solution;
    solution.AddStep(MakeStep({0, 0}, {{1, 0}, {0, 1}}));
    solution.AddStep(MakeStep({2, 2}, {{-1, 0}}));
    solution.AddStep(MakeStep({1, 1}, {{0, -1}, {2, 0}}));
    return solution;
}

class Playback : public PlayFixture {
protected:
    // Gives a solved board that accepts hints at once. The running status is set after
    // ApplyDisrupt, and tests that need another status overwrite it afterwards.
    TestController& ReadyBoard(int n, bool practiceMode, int hints) {
        TestController& c = MakeBoard(n, practiceMode);
        c.ApplyDisrupt(core::LevelData{}, {});
        c.mGameStatus = GameStatus::Enum_Running;
        Verotile_UserData::mUserCoins = hints;
        return c;
    }
};

TEST_F(Playback, CampaignSolutionPlaysEveryMoveThenPaysOneHint) {
    TestController& c = ReadyBoard(3, false, 3);
    c.OnSolutionFound(FiveMoves(), MoveOprerationType::Enum_AddMove);
    EXPECT_TRUE(c.mOprLocked);  // set before OnSolutionFound returns
    RunUntilUnlocked();

    // The tracked cell explains the indices. Step one moves row 0 from (0, 0), index 0, and
    // carries the cell to (1, 0), so its second move acts at index 1. Step three starts at (1, 1),
    // index 4, goes down to (1, 0) and again acts at index 1.
    core::Board expected = core::Board::Solved(3);
    expected.ApplyMove(0, Dir::Enum_Horizontal, 1);
    expected.ApplyMove(1, Dir::Enum_Verticle, 1);
    expected.ApplyMove(8, Dir::Enum_Horizontal, -1);
    expected.ApplyMove(4, Dir::Enum_Verticle, -1);
    expected.ApplyMove(1, Dir::Enum_Horizontal, 2);
    EXPECT_EQ(Cells(), expected.mCells);
    EXPECT_EQ(c.mLevelData.mUserMoveList.size(), 5u);
    // The price is per solution and not per move: five moves take the count from 3 to 2.
    EXPECT_EQ(Verotile_UserData::mUserCoins, 2);
    EXPECT_EQ(c.mHintInfoUpdates, 1);
    // The slide shifts blocks a little each frame, so their resting places are checked separately
    // from their order.
    for (int p = 0; p < 9; ++p) {
        const engine::Vector2 at = c.mBlockList[p]->rect().anchoredPosition;
        EXPECT_NEAR(at.x, c.GetBlockStandardPositionByListIndex(p).x, 1e-3);
        EXPECT_NEAR(at.y, c.GetBlockStandardPositionByListIndex(p).y, 1e-3);
    }
}

// Starting with no hints at all shows that practice mode skips both the check before playback and
// the payment after it.
TEST_F(Playback, PracticeAndTutorialHintsAreFree) {
    TestController& c = ReadyBoard(3, true, 0);
    c.OnSolutionFound(FiveMoves(), MoveOprerationType::Enum_AddMove);
    RunUntilUnlocked();
    EXPECT_EQ(c.mLevelData.mUserMoveList.size(), 5u);
    EXPECT_EQ(Verotile_UserData::mUserCoins, 0);
    EXPECT_EQ(c.mHintInfoUpdates, 0);
}

TEST_F(Playback, HintIsRefusedWithoutHintsLockedOrOutsideAGame) {
    struct Case {
        const char* name;
        bool ready, locked;
        int hints;
        GameStatus status;
    };
    // Each row spoils one condition and keeps the others good, so a refusal can be traced to that
    // condition.
    const Case cases[] = {
        {"campaign without hints", true, false, 0, GameStatus::Enum_Ready},
        {"game object not ready", false, false, 5, GameStatus::Enum_Ready},
        {"playback running", true, true, 5, GameStatus::Enum_Running},
        {"level being built", true, false, 5, GameStatus::Enum_None},
        {"level over", true, false, 5, GameStatus::Enum_Over},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestController& c = ReadyBoard(3, false, k.hints);
        c.mGameStatus = k.status;
        c.mOprLocked = k.locked;
        Game::mIsReady = k.ready;
        c.Hint();
        // A refused hint must leave no trace: no task started, no change of status and no clock
        // started.
        EXPECT_EQ(c.RunningTaskCount(), 0u);
        EXPECT_EQ(c.mGameStatus, k.status);
        EXPECT_EQ(c.mTimeBegin, 0.0f);
        // The flag is static and outlives the board, so it is set back before the next case builds
        // its own.
        Game::mIsReady = true;
    }
}

TEST_F(Playback, FirstHintStartsTheClock) {
    // These frames move the world clock off zero; otherwise a start time that was never set would
    // look the same as a correct one.
    RunFrames(30);
    TestController& c = ReadyBoard(3, true, 0);
    c.mGameStatus = GameStatus::Enum_Ready;
    c.Hint();
    EXPECT_EQ(c.mGameStatus, GameStatus::Enum_Running);
    EXPECT_FLOAT_EQ(c.mTimeBegin, static_cast<float>(world_->time().time()));
    EXPECT_GT(c.mTimeBegin, 0.0f);
}

TEST_F(Playback, HintDuringPlaybackIsIgnored) {
    TestController& c = ReadyBoard(3, true, 0);
    c.OnSolutionFound(FiveMoves(), MoveOprerationType::Enum_AddMove);
    // Playback is already running as a task here. An equal count after two more presses, one at
    // once and one three frames into the slide, shows that neither started another.
    const std::size_t tasks = c.RunningTaskCount();
    c.Hint();
    RunFrames(3);
    c.Hint();
    EXPECT_EQ(c.RunningTaskCount(), tasks);
    RunUntilUnlocked();
    EXPECT_EQ(c.mLevelData.mUserMoveList.size(), 5u);
}

TEST_F(Playback, WinningSolutionIsPaidBeforeTheWinShows) {
    TestController& c = ReadyBoard(3, false, 3);
    // Row 1 is moved by 1 without a record, and the solution moves it by 2 more. Together that is
    // a whole turn of three, so the picture is complete when playback ends.
    c.Move(3, Dir::Enum_Horizontal, 1, MoveOprerationType::Enum_None, true);
    core::Solution solution;
    solution.AddStep(MakeStep({0, 1}, {{2, 0}}));
    c.OnSolutionFound(solution, MoveOprerationType::Enum_AddMove);
    RunUntilUnlocked();
    EXPECT_EQ(c.mLevelsFinished, 1);
    // The controller notes the hint count at the moment the level finishes. Seeing 2 there, and
    // not 3, proves that payment came first.
    EXPECT_EQ(c.mHintsWhenFinished, 2);
}

TEST_F(Playback, NothingToPlayCostsNothing) {
    TestController& c = ReadyBoard(3, false, 3);
    c.OnSolutionFound(core::Solution{}, MoveOprerationType::Enum_AddMove);
    EXPECT_FALSE(c.mOprLocked);
    EXPECT_EQ(c.mLevelsFinished, 0);  // no step list: not even the win test

    core::Solution still;
    // A step whose only move is zero does start playback and takes the lock, but no move is made,
    // so nothing is charged. The board is solved already, which is why the win test counts a
    // finish.
    still.AddStep(MakeStep({1, 1}, {{0, 0}}));
    c.OnSolutionFound(still, MoveOprerationType::Enum_AddMove);
    EXPECT_TRUE(c.mOprLocked);
    RunUntilUnlocked();
    EXPECT_EQ(Verotile_UserData::mUserCoins, 3);
    EXPECT_EQ(c.mLevelsFinished, 1);  // the win test still runs
}

TEST_F(Playback, MoveOutsideTheBoardIsSkipped) {
    TestController& c = ReadyBoard(3, true, 0);
    core::Solution solution;
    // The first move carries the tracked cell from (2, 2) to (3, 2), off the board. The second is
    // not played there but still brings the cell back to (2, 2), so the third acts at index 8
    // again.
    solution.AddStep(MakeStep({2, 2}, {{1, 0}, {-1, 0}, {0, -1}}));  // the second acts at (3, 2)
    c.OnSolutionFound(solution, MoveOprerationType::Enum_AddMove);
    RunUntilUnlocked();
    core::Board expected = core::Board::Solved(3);
    expected.ApplyMove(8, Dir::Enum_Horizontal, 1);
    expected.ApplyMove(8, Dir::Enum_Verticle, -1);
    EXPECT_EQ(Cells(), expected.mCells);
    EXPECT_EQ(c.mLevelData.mUserMoveList.size(), 2u);
    EXPECT_TRUE(engine::Log::ContainsError("outside the board"));
}

TEST_F(Playback, FramesPerMoveAndPause) {
    // F frames of sliding, then the pause: 0.1 s (6 frames) or 0.02 s (2 frames).
    for (const auto& [testing, frames] : {std::pair{false, 20 + 6}, std::pair{true, 10 + 2}}) {
        SCOPED_TRACE(testing);
        TestController& c = ReadyBoard(3, true, 0);
        c.mIsTesting = testing;
        core::Solution solution;
        solution.AddStep(MakeStep({0, 0}, {{0, 1}}));
        c.OnSolutionFound(solution, MoveOprerationType::Enum_AddMove);
        // At sixty frames a second 0.02 s is 1.2 frames, so that pause ends on the second frame.
        // The totals are 26 frames for a normal move and 12 in self-test.
        EXPECT_EQ(RunUntilUnlocked(), frames);
        c.mIsTesting = false;
        c.CancelInvoke();  // the self-test's next hint
    }
}

// The chosen animation speed scales the slide and the pause; switched off, each move of a
// hint is made at once and shown for exactly one frame. The board ends the same either way.
TEST_F(Playback, AnimationSpeedScalesEveryMoveOfAHint) {
    struct Case {
        shell::AnimationSpeed speed;
        int framesPerMove;
    };
    const Case cases[] = {
        {shell::AnimationSpeed::Normal, 20 + 6},
        {shell::AnimationSpeed::Fast, 10 + 3},
        {shell::AnimationSpeed::Off, 1},
    };
    std::vector<int> after;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.speed));
        shell::PreferenceValues values;
        values.animation = c.speed;
        shell::Preferences::Change(values);
        TestController& board = ReadyBoard(3, true, 0);
        board.OnSolutionFound(FiveMoves(), MoveOprerationType::Enum_AddMove);
        // For five moves this comes to 130 frames at normal speed, 65 at fast and 5 with animation
        // off.
        EXPECT_EQ(RunUntilUnlocked(), 5 * c.framesPerMove);
        EXPECT_EQ(board.mLevelData.mUserMoveList.size(), 5u);
        // The first speed supplies the reference order that the later speeds have to reproduce.
        if (after.empty()) after = Cells();
        EXPECT_EQ(Cells(), after);
    }
}

TEST_F(Playback, RowSlideWrapsWithTheBackupBlockBeyondTheOtherEdge) {
    TestController& c = ReadyBoard(4, true, 0);
    core::Solution solution;
    solution.AddStep(MakeStep({0, 1}, {{2, 0}}));
    c.OnSolutionFound(solution, MoveOprerationType::Enum_AddMove);
    // The first frame is already laid out when playback starts, so 14 more show the fifteenth:
    // 15/20 of 200 units is 150. The places -150, -50, 50 and 150 become 0, 100, 200 and 300, and
    // the last two wrap by 400 to -200 and -100.
    RunFrames(14);  // frame 15 of 20 is shown: the row has slid 1.5 blocks to the right
    const float x[] = {0.0f, 100.0f, -200.0f, -100.0f};
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(c.mBlockList[4 + k]->rect().anchoredPosition.x, x[k]) << k;
    // Block 6 crosses the right edge: half of it shows at the left, its copy at the right.
    EXPECT_EQ(c.mCurBackupBlockIndex, 6);
    engine::GameObject* backup = c.mBackUpBlockList[6].get();
    EXPECT_TRUE(backup->activeSelf());
    EXPECT_FLOAT_EQ(backup->rect().anchoredPosition.x, 200.0f);
    EXPECT_FLOAT_EQ(backup->rect().anchoredPosition.y, c.GetBlockStandardPosition(0, 1, false).y);
    EXPECT_EQ(c.mCachedBlockOffset, 1);

    RunUntilUnlocked();
    const std::vector<int> cells = Cells();
    // Moving 4, 5, 6, 7 two places to the right brings the last two blocks to the front.
    EXPECT_EQ((std::vector<int>(cells.begin() + 4, cells.begin() + 8)), (std::vector<int>{6, 7, 4, 5}));
    EXPECT_FALSE(backup->activeSelf());
    EXPECT_EQ(c.mCurBackupBlockIndex, 0);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(c.mBlockList[4 + k]->rect().anchoredPosition.x, c.GetBlockStandardPosition(k, 1, false).x,
                    1e-3);
    }
}

TEST_F(Playback, ColumnSlideDownWrapsAtTheBottom) {
    TestController& c = ReadyBoard(3, true, 0);
    core::Solution solution;
    solution.AddStep(MakeStep({2, 0}, {{0, -1}}));
    c.OnSolutionFound(solution, MoveOprerationType::Enum_AddMove);
    RunFrames(11);  // frame 12 of 20: 0.6 blocks down
    // Column 2 holds 2, 5, 8 from the bottom; block 2 has passed the bottom edge by more
    // than half and shows at the top, its copy below the board.
    const float y[] = {140.0f, -60.0f, 40.0f};
    // The index 2 + 3 * k walks column 2 upwards. At 60 units down the lowest block is at -100 -
    // 60 = -160, which wraps by 300 to 140; the other two reach -60 and 40 without wrapping.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(c.mBlockList[2 + 3 * k]->rect().anchoredPosition.y, y[k], 1e-3) << k;
    EXPECT_EQ(c.mCurBackupBlockIndex, 2);
    EXPECT_NEAR(c.mBackUpBlockList[2]->rect().anchoredPosition.y, -160.0f, 1e-3);
    RunUntilUnlocked();
    EXPECT_EQ((std::vector<int>{Cells()[2], Cells()[5], Cells()[8]}), (std::vector<int>{5, 8, 2}));
}

}  // namespace

namespace {

class SolverHint : public PlayFixture {
protected:
    // Arranges a board from a list in which cells[p] is the home index of the block standing at p.
    // The length must be a square number, as the side is its root: nine cells give 3. The board,
    // the block list and the positions are all set, so that they agree before a hint reads them.
    TestController& BoardOf(const std::vector<int>& cells, int hints) {
        const int n = static_cast<int>(std::lround(std::sqrt(cells.size())));
        TestController& c = MakeBoard(n, false);
        // The copy is needed because the loop overwrites the list it picks from. For 2, 0, 1 the
        // first slot already holds block 2 when block 0 is wanted.
        const std::vector<GameLogicBase::ObjectRef> byHome = c.mBlockList;
        for (std::size_t p = 0; p < cells.size(); ++p) {
            c.mBlockList[p] = byHome[static_cast<std::size_t>(cells[p])];
            c.mBlockList[p]->rect().anchoredPosition = c.GetBlockStandardPositionByListIndex(static_cast<int>(p));
        }
        // The result is dereferenced at once, so the cells must form a list that FromList accepts.
        c.mBoard = *core::Board::FromList(cells);
        c.mGameStatus = GameStatus::Enum_Running;
        Verotile_UserData::mUserCoins = hints;
        return c;
    }
};

TEST_F(SolverHint, WaitsAFrameThenPlaysTheSolversAnswer) {
    // Row 0 shifted by one: one row move of +2 restores it.
    TestController& c = BoardOf({2, 0, 1, 3, 4, 5, 6, 7, 8}, 3);
    c.Hint();
    // The smart solver starts a frame after the press, so the lock is still free here and taken
    // after the next frame.
    EXPECT_FALSE(c.mOprLocked);
    RunFrames(1);
    EXPECT_TRUE(c.mOprLocked);
    RunUntilUnlocked();
    EXPECT_EQ(Cells(), core::Board::Solved(3).mCells);
    // Row 0 reads 2, 0, 1. Two places to the right put 0 and 1 in front and wrap 2 to the end,
    // which gives 0, 1, 2.
    EXPECT_EQ(c.mLevelData.mUserMoveList, (std::vector<core::Move>{{0, Dir::Enum_Horizontal, 2}}));
    EXPECT_EQ(Verotile_UserData::mUserCoins, 2);
    EXPECT_EQ(c.mLevelsFinished, 1);
    EXPECT_TRUE(engine::Log::Contains("disordered block count: 3"));
}

TEST_F(SolverHint, WholePictureCostsNothing) {
    TestController& c = BoardOf(core::Board::Solved(4).mCells, 3);
    c.Hint();
    RunFrames(2);
    EXPECT_FALSE(c.mOprLocked);
    EXPECT_TRUE(engine::Log::Contains("No need to solve, return ..."));
    EXPECT_EQ(Verotile_UserData::mUserCoins, 3);
    // The solver's task must end by itself when there is nothing to solve, without leaving a lock
    // behind.
    EXPECT_EQ(c.RunningTaskCount(), 0u);
}

TEST_F(SolverHint, LockTakenDuringTheWaitStopsIt) {
    TestController& c = BoardOf({2, 0, 1, 3, 4, 5, 6, 7, 8}, 3);
    c.Hint();
    c.Hint();  // two presses in one frame: the second solver finds the first one's lock
    RunFrames(1);
    RunUntilUnlocked();
    // One record and one payment show that the second press neither played nor charged anything.
    EXPECT_EQ(c.mLevelData.mUserMoveList.size(), 1u);
    EXPECT_EQ(Verotile_UserData::mUserCoins, 2);
}

TEST_F(SolverHint, BoardNotBuiltIsLoggedAndLeftAlone) {
    TestController& c = BoardOf({2, 0, 1, 3, 4, 5, 6, 7, 8}, 3);
    // Just the board is emptied. The blocks and their names remain, so the refusal has to come
    // from the board's own state.
    c.mBoard = {};
    c.Hint();
    RunFrames(2);
    EXPECT_FALSE(c.mOprLocked);
    EXPECT_TRUE(engine::Log::ContainsError("HintSmart: no board is built"));
    EXPECT_EQ(Verotile_UserData::mUserCoins, 3);
}

TEST_F(SolverHint, ReadsTheBoardNotTheBlockNames) {
    TestController& c = BoardOf({2, 0, 1, 3, 4, 5, 6, 7, 8}, 3);
    for (const auto& block : c.mBlockList) block->SetName("block");
    c.Hint();
    RunFrames(1);
    RunUntilUnlocked();
    // The boards are compared directly because Cells() parses block names as numbers, and every
    // name is now the same word.
    EXPECT_EQ(c.mBoard, core::Board::Solved(3));
    EXPECT_EQ(c.mLevelsFinished, 1);
}

TEST_F(SolverHint, EachStrategyByItsMode) {
    struct Case {
        HintMode mode;
        std::vector<int> board;
        bool waitsAFrame;
        std::vector<core::Move> moves;
        const char* logged;
    };
    // The precise solver answers within the call, while the other two wait a frame. The column
    // case turns 13, 12, 14, 15 into 12, 14, 15, 13, so a hint can be complete and paid without
    // finishing the picture; hence the moves are compared and not a solved board.
    const Case cases[] = {
        {HintMode::Enum_Precisely,
         {0, 1, 2, 5, 3, 4, 6, 7, 8},
         false,
         {{3, Dir::Enum_Horizontal, -1}},
         "3, 4, 5, "},
        {HintMode::Enum_QuiklyColByCol,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 12, 14, 15},
         true,
         {{13, Dir::Enum_Horizontal, -1}},
         "col 3 len of chain: 3"},
        {HintMode::Enum_Smart,
         {2, 0, 1, 3, 4, 5, 6, 7, 8},
         true,
         {{0, Dir::Enum_Horizontal, 2}},
         "disordered block count: 3"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.mode));
        TestController& c = BoardOf(k.board, 3);
        c.HintWith(k.mode);
        EXPECT_EQ(c.mOprLocked, !k.waitsAFrame);
        RunFrames(1);
        EXPECT_TRUE(c.mOprLocked);
        RunUntilUnlocked();
        EXPECT_EQ(c.mLevelData.mUserMoveList, k.moves);
        EXPECT_EQ(Verotile_UserData::mUserCoins, 2);
        EXPECT_TRUE(engine::Log::Contains(k.logged));
    }
}

TEST_F(SolverHint, RefusalsHoldForEveryStrategy) {
    // The same board gets an answer from this mode when hints are left, so the count of 0 is what
    // stops it.
    TestController& c = BoardOf({0, 1, 2, 5, 3, 4, 6, 7, 8}, 0);
    c.HintWith(HintMode::Enum_Precisely);
    RunFrames(2);
    EXPECT_FALSE(c.mOprLocked);
    EXPECT_TRUE(c.mLevelData.mUserMoveList.empty());
}

TEST_F(SolverHint, ModeWithoutASolverIsLoggedAndGetsTheSmartOne) {
    TestController& c = BoardOf({2, 0, 1, 3, 4, 5, 6, 7, 8}, 3);
    // The mode has no solver of its own, so the error is logged during the call and the smart
    // solver then answers with its usual wait of one frame.
    c.HintWith(HintMode::Enum_QuiklyRowByRow);
    EXPECT_TRUE(engine::Log::ContainsError("Hint: no solver for hint mode 2, the smart one answers"));
    RunFrames(1);
    RunUntilUnlocked();
    EXPECT_EQ(Cells(), core::Board::Solved(3).mCells);
}

}  // namespace
