#include <gtest/gtest.h>

#include <vector>

#include "core/Board.h"
#include "engine/time/Time.h"
#include "engine/tasks/BackgroundJob.h"
#include "engine/tasks/Task.h"
#include "play/HintRunner.h"
#include "solver/LineMoves.h"

namespace {

using Dir = core::BlockMoveDirection;

// The runner alone, over a board value, on a task list of its own.
class HintRunnerTest : public ::testing::Test {
protected:
    void Shuffle(std::vector<core::Move> moves) {
        for (const core::Move& m : moves) {
            board_.ApplyMove(m.mIndex, m.mDir, m.mOffset);
            made_.push_back(m);
        }
        changed_ = runner_.BoardChanged();
    }
    void Frame() {
        time_.BeginFrame();
        tasks_.Resume();
    }

    engine::AsyncModeScope mode_{engine::AsyncMode::Deterministic};
    engine::Time time_;
    engine::TaskList tasks_{time_};
    core::Board board_ = core::Board::Solved(4);
    std::int32_t side_ = 4;
    std::vector<core::Move> made_;
    engine::Ref<engine::GameObject> button_;
    bool open_ = true;
    bool changed_ = false;
    std::vector<core::Solution> played_;
    play::HintRunner runner_{{board_, side_, made_, button_, [this] { return open_; },
                              [this](core::Solution s) { played_.push_back(std::move(s)); }}};
};

const std::vector<core::Move> kShuffle = {{5, Dir::Enum_Horizontal, 1}, {6, Dir::Enum_Verticle, -1}, {0, Dir::Enum_Horizontal, 2}};

TEST_F(HintRunnerTest, EachStrategyAnswersAfterItsFrameOnlyWhileTheBoardIsOpen) {
    Shuffle(kShuffle);
    struct Case {
        HintMode mode;
        bool open;
        std::size_t atOnce, afterAFrame;
    };
    const Case cases[] = {
        {HintMode::Enum_Smart, true, 0, 1},          {HintMode::Enum_QuiklyColByCol, true, 0, 1},
        {HintMode::Enum_Precisely, true, 1, 1},      {HintMode::Enum_QuiklyRowByRow, true, 0, 1},
        {HintMode::Enum_Fewest, true, 1, 1},         {HintMode::Enum_Smart, false, 0, 0},
        {HintMode::Enum_Fewest, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        open_ = c.open;
        played_.clear();
        tasks_.Start(runner_.Run(c.mode));
        EXPECT_EQ(played_.size(), c.atOnce);
        Frame();
        EXPECT_EQ(played_.size(), c.afterAFrame);
    }
}

// Planned ahead, the board has its plan one frame after it was shown; a press then plays
// at once, and the plan's rest serves the board that piece leaves.
TEST_F(HintRunnerTest, APlanMadeAheadServesThePressAtOnce) {
    runner_.SetPlanAhead(true);
    Shuffle(kShuffle);
    ASSERT_TRUE(changed_);
    tasks_.Start(runner_.PlanAhead());
    EXPECT_FALSE(runner_.HasPlanFor(board_));
    Frame();
    ASSERT_TRUE(runner_.HasPlanFor(board_));
    tasks_.Start(runner_.Fewest());
    ASSERT_EQ(played_.size(), 1u);
    EXPECT_FALSE(played_[0].mStepList.empty());
}

// A change before the plan starts ends it; the plan for the new board follows it, and
// none is made while the board is closed to hints (a playback runs).
TEST_F(HintRunnerTest, APlanAheadFollowsTheBoardAndWaitsWhileItIsClosed) {
    runner_.SetPlanAhead(true);
    Shuffle({kShuffle[0]});
    tasks_.Start(runner_.PlanAhead());
    const core::Board first = board_;
    Shuffle({kShuffle[1]});
    open_ = false;
    tasks_.Start(runner_.PlanAhead());
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(runner_.HasPlanFor(first));
    EXPECT_FALSE(runner_.HasPlanFor(board_));
    open_ = true;
    Frame();
    EXPECT_TRUE(runner_.HasPlanFor(board_));
}

TEST_F(HintRunnerTest, APlanMadeElsewhereServesTheHintsWithoutPlanningAhead) {
    Shuffle(kShuffle);
    EXPECT_FALSE(changed_);
    runner_.KeepPlan(board_, solver::RouteBack(made_));
    ASSERT_TRUE(runner_.HasPlanFor(board_));
    tasks_.Start(runner_.Fewest());
    EXPECT_EQ(played_.size(), 1u);
}

}  // namespace
