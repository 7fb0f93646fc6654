/*
 * Drives the coloured test board with simulated pointer input and checks what a drag does to the
 * blocks, the move record, the sound and the game status. A test starts a 4×4 board through the
 * fixture, queues presses, moves and releases in canvas units, and compares the result with the
 * same moves applied to a plain core board. Since a released line glides to its place, tests run
 * further frames before they check final positions. Tests that loop over cases rebuild the whole
 * fixture between them, because moves, sounds and statics would otherwise carry over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/Board.h"
#include "engine/ui/Image.h"
#include "shell/Preferences.h"
#include "tests/play/DragFixture.h"

namespace {

using Dir = core::BlockMoveDirection;
using engine::Vector2;

// N = 4 with blocks of 100 canvas units.
class DragTest : public DragFixture {
protected:
    // A 400-unit area gives 100-unit blocks with centres at -150, -50, 50 and 150 on both axes.
    // Block 5, which most tests drag, is in row 1 and column 1 at (-50, -50); the expected
    // positions below are worked out from these.
    ColourBoardController& Start4(Vector2 screen = {1080.0f, 1920.0f}) { return Start(4, 400.0f, screen); }

    BlockController& ControllerAt(int listIndex) const { return *Block(listIndex)->GetComponent<BlockController>(); }

    // Gives the expected home indices by applying the moves in order to a solved board. Each move
    // is {list index, offset}, and the index is the one that holds at that moment, after the moves
    // before it.
    std::vector<int> After(std::initializer_list<std::pair<Dir, std::pair<int, int>>> moves) const {
        core::Board board = core::Board::Solved(logic_->mColumnCount);
        for (const auto& [dir, move] : moves) board.ApplyMove(move.first, dir, move.second);
        return board.mCells;
    }

    // Checks that the landing is complete: blocks within 0.001 of their places and the backup
    // copies hidden. The count of 16 is fixed, so this suits 4×4 boards only.
    void ExpectAllAtStandardPositions() const {
        for (int p = 0; p < 16; ++p) {
            const Vector2 at = Block(p)->rect().anchoredPosition;
            const Vector2 home = logic_->GetBlockStandardPositionByListIndex(p);
            EXPECT_NEAR(at.x, home.x, 1e-3f) << p;
            EXPECT_NEAR(at.y, home.y, 1e-3f) << p;
        }
        for (int home = 0; home < 16; ++home) EXPECT_FALSE(Backup(home)->activeSelf()) << home;
    }
};

TEST_F(DragTest, ReleaseCommitsTheNearestWholeOffset) {
    struct Case {
        float travel;  // along the row, canvas units
        int offset;
    };
    // Travel divided by 100 is rounded with halves away from zero, then whole turns are dropped:
    // 149 gives 1, 150 gives 2, -50 gives -1, while 400 and -449 round to 4 and -4 and so leave
    // the row as it was. The sign is kept, so -150 is recorded as -2 and not as 2.
    const Case cases[] = {{149.0f, 1}, {150.0f, 2}, {400.0f, 0}, {-150.0f, -2}, {-49.0f, 0}, {-50.0f, -1}, {-449.0f, 0}};
    for (const Vector2 screen : {Vector2{1080.0f, 1920.0f}, Vector2{540.0f, 960.0f}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.travel) + " at " + std::to_string(screen.x));
            ColourBoardController& logic = Start4(screen);
            const Vector2 from = CentreOf(5);
            runner_->Drag(from, from + Vector2{c.travel, 0.0f}, 8);
            // A drag that ends on offset 0 leaves no record and makes no sound, yet it still sets
            // the game running, as the status check below expects for every case.
            const std::size_t moves = c.offset == 0 ? 0u : 1u;
            EXPECT_EQ(logic.HomeIndices(), After({{Dir::Enum_Horizontal, {5, c.offset}}}));
            const std::vector<core::Move> recorded =
                moves == 0 ? std::vector<core::Move>{} : std::vector<core::Move>{{5, Dir::Enum_Horizontal, c.offset}};
            EXPECT_EQ(logic.mLevelData.mUserMoveList, recorded);
            EXPECT_EQ(MoveSounds(), moves);
            EXPECT_EQ(logic.mGameStatus, GameStatus::Enum_Running);
            // Twelve frames cover the landing and one more hides the backup copy.
            runner_->RunFrames(13);
            ExpectAllAtStandardPositions();
            // Calling these by hand gives the next case a new world. SetUp has to come last, since
            // the test framework calls TearDown once more at the end.
            TearDown();
            SetUp();
        }
    }
}

// A board drawn larger than its units (grown on a tablet): the line follows the finger on
// the screen, so a block's width of travel is a block's width as drawn.
TEST_F(DragTest, OnABoardDrawnLargerTheLineFollowsTheFinger) {
    // At a scale of 1.5 a block is drawn 150 units wide, so the rounding points move with it: 224
    // / 150 is just under 1.5 and gives 1, 225 gives 2, and -75 is exactly half a block and gives
    // -1.
    const std::pair<float, int> cases[] = {{224.0f, 1}, {225.0f, 2}, {-74.0f, 0}, {-75.0f, -1}};
    for (const auto& [travel, offset] : cases) {
        SCOPED_TRACE(std::to_string(travel));
        ColourBoardController& logic = Start4();
        logic.mGameAreaImage->rect().localScale = {1.5f, 1.5f};
        runner_->RunFrames(1);
        const Vector2 from = CentreOf(5);
        runner_->Drag(from, from + Vector2{travel, 0.0f}, 8);
        EXPECT_EQ(logic.HomeIndices(), After({{Dir::Enum_Horizontal, {5, offset}}}));
        TearDown();
        SetUp();
    }
}

// The line lands over 12 frames, the release's own among them; over 6 when fast; at once when off.
TEST_F(DragTest, TheLandingAfterAReleaseFollowsTheAnimationSpeed) {
    const std::pair<shell::AnimationSpeed, int> cases[] = {
        {shell::AnimationSpeed::Normal, 12}, {shell::AnimationSpeed::Fast, 6}, {shell::AnimationSpeed::Off, 0}};
    for (const auto& [speed, frames] : cases) {
        SCOPED_TRACE(frames);
        shell::PreferenceValues values;
        values.animation = speed;
        shell::Preferences::Change(values);
        ColourBoardController& logic = Start4();
        // The farthest block of the dragged row from its place.
        const auto off = [&] {
            float most = 0.0f;
            for (int p = 4; p < 8; ++p) {
                most = std::max(most, std::fabs(Block(p)->rect().anchoredPosition.x -
                                                logic.GetBlockStandardPositionByListIndex(p).x));
            }
            return most;
        };
        const Vector2 from = CentreOf(5);
        // A travel of 130 commits offset 1 and leaves the row 30 units past its place, so there is
        // a distance for the landing to cover.
        runner_->Drag(from, from + Vector2{130.0f, 0.0f}, 8);
        if (frames > 0) {
            // The release's own frame counts as the first, so after frames - 2 more the landing is
            // one frame short of its end: 11 of 12, or 5 of 6. The line must still be visibly off
            // here and in place after the next frame.
            runner_->RunFrames(frames - 2);
            EXPECT_GT(off(), 1.0f);
            runner_->RunFrames(1);
            EXPECT_LT(off(), 1e-3f);
            runner_->RunFrames(1);  // then the copy beyond the edge goes
        }
        ExpectAllAtStandardPositions();
        EXPECT_EQ(logic.HomeIndices(), After({{Dir::Enum_Horizontal, {5, 1}}}));
        TearDown();
        SetUp();
    }
}

TEST_F(DragTest, TheLineWrapsAndTheBackupShowsTheCrossingBlockAtTheOtherEdge) {
    struct Case {
        float travel;
        int crossingHome;   // home index of the block crossing the edge
        float backupX;      // where its copy is shown
        std::vector<float> rowX;  // blocks of row 1 by list index 4..7
    };
    // A block and its copy are 400 units apart, the width of the board. At travel 30, block 7
    // moves from 150 to 180 and its copy shows at -220. At 150, block 6 reaches 200, the edge
    // itself, and is already wrapped to -200 with the copy at 200, while block 7 has gone on to
    // -100.
    const Case cases[] = {
        {30.0f, 7, -250.0f + 30.0f, {-120.0f, -20.0f, 80.0f, 180.0f}},
        {150.0f, 6, 150.0f + 50.0f, {0.0f, 100.0f, -200.0f, -100.0f}},
        {-140.0f, 5, 150.0f + 60.0f, {110.0f, -190.0f, -90.0f, 10.0f}},
        {-30.0f, 4, 150.0f + 70.0f, {-180.0f, -80.0f, 20.0f, 120.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.travel);
        Start4();
        const Vector2 from = CentreOf(5);
        Press(from);
        // The pointer stays down after these moves, so the checks that follow see the row in
        // mid-drag, before any offset is committed.
        for (int i = 1; i <= 4; ++i) MoveTo(from + Vector2{c.travel * static_cast<float>(i) / 4.0f, 0.0f});
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(Block(4 + i)->rect().anchoredPosition.x, c.rowX[static_cast<std::size_t>(i)], 1e-3f) << i;
        for (int home = 0; home < 16; ++home) {
            EXPECT_EQ(Backup(home)->activeSelf(), home == c.crossingHome) << home;
        }
        EXPECT_NEAR(Backup(c.crossingHome)->rect().anchoredPosition.x, c.backupX, 1e-3f);
        EXPECT_EQ(Backup(c.crossingHome)->rect().anchoredPosition.y, -50.0f);
        // Blocks of the other rows must not have moved at all, hence the exact comparison.
        for (int p : {0, 3, 8, 15}) EXPECT_EQ(Block(p)->rect().anchoredPosition, logic_->GetBlockStandardPositionByListIndex(p));
        Release(from + Vector2{c.travel, 0.0f});
        runner_->RunFrames(13);
        ExpectAllAtStandardPositions();
        TearDown();
        SetUp();
    }
}

// The engine starts drag events after 10 screen pixels; the axis needs 0.02 of the 9:16
// box's width, compared in canvas units. Both at two screen sizes.
TEST_F(DragTest, AxisNeedsBothTheEngineAndTheBoardThreshold) {
    struct Case {
        Vector2 screen;
        float travel;
        bool decided;
    };
    // The canvas is 1080 units wide on both screens, so at 540 pixels one unit is half a pixel: 18
    // units are only 9 pixels, while 21 units are 10.5. The board's own threshold is 21.6 units on
    // the larger screen and 10.8 on the smaller.
    const Case cases[] = {
        {{1080.0f, 1920.0f}, 12.0f, false},  // drag events, but under 21.6 units
        {{1080.0f, 1920.0f}, 20.0f, false},
        {{1080.0f, 1920.0f}, 22.0f, true},
        {{540.0f, 960.0f}, 18.0f, false},  // 9 px: no drag events yet
        {{540.0f, 960.0f}, 21.0f, true},   // 10.5 px, over 10.8 units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.travel) + " at " + std::to_string(c.screen.x));
        Start4(c.screen);
        const Vector2 from = CentreOf(5);
        Press(from);
        MoveTo(from + Vector2{0.0f, c.travel});
        EXPECT_EQ(ControllerAt(5).mBlockDir, c.decided ? Dir::Enum_Verticle : Dir::Enum_None);
        Release(from + Vector2{0.0f, c.travel});
        // Even where the axis is decided, 22 units are 0.22 of a block and round to offset 0, so
        // no move is recorded.
        EXPECT_TRUE(logic_->mLevelData.mUserMoveList.empty());
        TearDown();
        SetUp();
    }
}

TEST_F(DragTest, DiagonalDecidesNothingUntilTheDirectionIsClear) {
    ColourBoardController& logic = Start4();
    const Vector2 from = CentreOf(5);
    Press(from);
    // Equal travel on both axes favours neither, however far it goes, so the block must stay
    // exactly where it was.
    MoveTo(from + Vector2{40.0f, 40.0f});
    MoveTo(from + Vector2{80.0f, 80.0f});
    EXPECT_EQ(ControllerAt(5).mBlockDir, Dir::Enum_None);
    EXPECT_EQ(Block(5)->rect().anchoredPosition, logic.GetBlockStandardPositionByListIndex(5));
    MoveTo(from + Vector2{260.0f, 80.0f});  // now 17° off the row
    EXPECT_EQ(ControllerAt(5).mBlockDir, Dir::Enum_Horizontal);
    Release(from + Vector2{260.0f, 80.0f});
    // Once the row is chosen only the travel along it counts: 260 units are 2.6 blocks, which
    // rounds to 3, and the 80 units upwards are ignored.
    EXPECT_EQ(logic.mLevelData.mUserMoveList, (std::vector<core::Move>{{5, Dir::Enum_Horizontal, 3}}));
}

// A drag may change its axis without a release. The row moved so far is then committed without a
// sound, and the drag carries on with the column that now holds the pressed block.
TEST_F(DragTest, QuickSwipeAcrossCommitsTheRowSilentlyThenTheColumnWithSound) {
    ColourBoardController& logic = Start4();
    const Vector2 from = CentreOf(5);
    Press(from);
    for (int i = 1; i <= 5; ++i) MoveTo(from + Vector2{20.0f * static_cast<float>(i), 0.0f});
    MoveTo(from + Vector2{100.0f, 150.0f});  // one quick step upwards
    EXPECT_EQ(logic.mLevelData.mUserMoveList, (std::vector<core::Move>{{5, Dir::Enum_Horizontal, 1}}));
    EXPECT_EQ(MoveSounds(), 0u);
    // The row snapped; the column now under the finger follows the whole upward travel.
    for (int p : {4, 5, 7}) EXPECT_EQ(Block(p)->rect().anchoredPosition, logic.GetBlockStandardPositionByListIndex(p));
    // The row move of 1 took block 5 from list index 5 to 6, so the column being dragged is column
    // 2, with indices 2, 6, 10 and 14. That is why index 6 is left out of the check on the row
    // above.
    EXPECT_EQ(Block(6)->name(), "5");
    EXPECT_NEAR(Block(6)->rect().anchoredPosition.y, -50.0f + 150.0f, 1e-3f);
    EXPECT_NEAR(Block(10)->rect().anchoredPosition.y, 50.0f + 150.0f - 400.0f, 1e-3f);  // wrapped

    Release(from + Vector2{100.0f, 150.0f});
    EXPECT_EQ(logic.mLevelData.mUserMoveList,
              (std::vector<core::Move>{{5, Dir::Enum_Horizontal, 1}, {6, Dir::Enum_Verticle, 2}}));
    // Two moves are recorded but one sound is heard: the release plays it, the change of axis does
    // not.
    EXPECT_EQ(MoveSounds(), 1u);
    EXPECT_EQ(logic.HomeIndices(), After({{Dir::Enum_Horizontal, {5, 1}}, {Dir::Enum_Verticle, {6, 2}}}));
    runner_->RunFrames(13);
    ExpectAllAtStandardPositions();
}

TEST_F(DragTest, ReleaseBackAtThePressPointCommitsNothing) {
    ColourBoardController& logic = Start4();
    const Vector2 from = CentreOf(5);
    Press(from);
    MoveTo(from + Vector2{120.0f, 0.0f});
    MoveTo(from + Vector2{60.0f, 0.0f});
    MoveTo(from);
    Release(from);
    EXPECT_TRUE(logic.mLevelData.mUserMoveList.empty());
    EXPECT_EQ(MoveSounds(), 0u);
    runner_->RunFrames(13);
    ExpectAllAtStandardPositions();
}

TEST_F(DragTest, LockedRowStaysButAFreeCrossingColumnMoves) {
    ColourBoardController& logic = Start4();
    // Block 4 is in row 1 and column 0, so locking it holds that whole row and column. Block 5
    // shares the row but not the column, and can therefore still move vertically.
    ControllerAt(4).Lock(true);
    const auto* tint = Block(4)->GetComponent<engine::Image>();
    EXPECT_EQ(tint->color, (engine::Color{0.1796875f, 0.1796875f, 0.1796875f, 1.0f}));
    EXPECT_TRUE(ControllerAt(5).IsRowLocked(1));
    EXPECT_TRUE(ControllerAt(5).IsColumnLocked(0));
    EXPECT_FALSE(ControllerAt(5).IsColumnLocked(1));
    // Rows run from 0 to 3 here; an index past the end counts as not locked.
    EXPECT_FALSE(ControllerAt(5).IsRowLocked(4));

    // On a free row this travel would commit offset 2.
    runner_->Drag(CentreOf(5), CentreOf(5) + Vector2{200.0f, 0.0f}, 6);
    EXPECT_TRUE(logic.mLevelData.mUserMoveList.empty());
    runner_->Drag(CentreOf(5), CentreOf(5) + Vector2{0.0f, -100.0f}, 6);
    EXPECT_EQ(logic.mLevelData.mUserMoveList, (std::vector<core::Move>{{5, Dir::Enum_Verticle, -1}}));
    // A press on the locked block itself is ignored.
    runner_->Drag(CentreOf(4), CentreOf(4) + Vector2{0.0f, 100.0f}, 6);
    // The count is still 1, from the column move above. Column 0 would not have moved in any case,
    // as its own block is the locked one.
    EXPECT_EQ(logic.mLevelData.mUserMoveList.size(), 1u);

    ControllerAt(4).Lock(false);
    EXPECT_EQ(tint->color, engine::Color::White());
}

TEST_F(DragTest, InputIsRefusedWhileLockedOrOutsidePlay) {
    ColourBoardController& logic = Start4();
    struct Case {
        const char* what;
        bool oprLocked;
        GameStatus status;
        bool gameReady;
    };
    // Each case differs in a single field from a state that accepts input (not locked, running,
    // ready), so each condition is shown to refuse the drag by itself.
    const Case cases[] = {
        {"playback", true, GameStatus::Enum_Running, true},
        {"over", false, GameStatus::Enum_Over, true},
        {"building", false, GameStatus::Enum_None, true},
        {"game not ready", false, GameStatus::Enum_Running, false},
    };
    for (const Case& c : cases) {
        logic.mOprLocked = c.oprLocked;
        logic.mGameStatus = c.status;
        Game::mIsReady = c.gameReady;
        runner_->Drag(CentreOf(5), CentreOf(5) + Vector2{100.0f, 0.0f}, 4);
        EXPECT_TRUE(logic.mLevelData.mUserMoveList.empty()) << c.what;
        // An accepted drag would set the status to Running, so for the over and building cases an
        // unchanged status shows that the drag never began.
        EXPECT_EQ(logic.mGameStatus, c.status) << c.what;
    }
}

}  // namespace
