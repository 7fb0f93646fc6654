#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>

#include "core/RandomShuffle.h"
#include "core/SolutionMoves.h"
#include "engine/random/Random.h"
#include "solver/FewestSolver.h"
#include "solver/FrameSearch.h"
#include "solver/RowCycles.h"
#include "solver/SmartSolver.h"
#include "solver/ThreeTable.h"

namespace {

using core::BlockMoveDirection;
using solver::ThreeTable;

// Scrambles with real moves from the solved board, so a solution exists. An arbitrary permutation
// would not do: on side 3 half of them cannot be reached.
core::Board Shuffled(int n, int seed) {
    engine::Random random(seed);
    core::Board board = core::Board::Solved(n);
    for (const core::Move& move : core::RandomShuffleMoves(n, random))
        board.ApplyMove(move.mIndex, move.mDir, move.mOffset);
    return board;
}

// Changes the caller's board, so tests that need the scramble again play on a copy.
void Play(core::Board& board, const solver::MoveList& moves) {
    for (const core::Move& move : moves) board.ApplyMove(move.mIndex, move.mDir, move.mOffset);
}

TEST(ThreeTable, KnownFigures) {
    const ThreeTable& table = ThreeTable::Get();
    EXPECT_EQ(table.Reachable(), 181440);  // the even permutations only
    EXPECT_EQ(table.Distance(core::Board::Solved(3)), 0);
    int single = 0;
    // Six lines, three rows and three columns, each shifted by 1 or 2, make the 12 single moves. A
    // shift by 2 is one step the other way round and still counts as one move.
    for (int line = 0; line < 6; ++line)
        for (int offset = 1; offset < 3; ++offset) {
            core::Board board = core::Board::Solved(3);
            const core::Move move = solver::LineMove(3, line, offset);
            board.ApplyMove(move.mIndex, move.mDir, move.mOffset);
            EXPECT_EQ(table.Distance(board), 1) << "line " << line << " by " << offset;
            ++single;
        }
    EXPECT_EQ(single, 12);

    long long sum = 0;
    int most = 0;
    for (std::uint8_t d : table.Distances()) {
        // Unreached boards hold a marker and not a distance; it would spoil both the maximum and
        // the mean, which is taken over reachable boards only.
        if (d == ThreeTable::kUnreached) continue;
        sum += d;
        // The type is spelled out because the arguments are an int and a byte, from which no
        // common type would be deduced.
        most = std::max<int>(most, d);
    }
    EXPECT_EQ(most, 8);
    EXPECT_NEAR(static_cast<double>(sum) / table.Reachable(), 6.10, 0.005);
    // An odd permutation: one swap.
    EXPECT_EQ(table.Distance(*core::Board::FromList(std::vector{1, 0, 2, 3, 4, 5, 6, 7, 8})), ThreeTable::kUnreached);
}

// Hints one after another, each one to three moves, reach the whole picture in exactly
// the table's distance: over a spread of the reachable boards.
TEST(FewestHints, ThreeByThreeHintsTakeTheTableDistance) {
    const ThreeTable& table = ThreeTable::Get();
    std::vector<int> cells(9);
    std::iota(cells.begin(), cells.end(), 0);
    int boards = 0;
    // The permutation advances in the condition, before the body runs, so the solved order itself
    // is never tried.
    for (int i = 0; std::next_permutation(cells.begin(), cells.end()); ++i) {
        // Takes every 61st of the 362879 remaining permutations, 5949 in all, of which the odd
        // ones are dropped below.
        if (i % 61 != 0) continue;
        core::Board board = *core::Board::FromList(cells);
        const int distance = table.Distance(board);
        if (distance == ThreeTable::kUnreached) continue;
        ++boards;
        solver::FewestHints hints;
        int moves = 0;
        // No board is more than 8 moves away and a hint makes at least one, so 9 rounds are
        // enough; the limit ends the loop if hints stop making progress.
        for (int hint = 0; !board.IsWhole() && hint < 9; ++hint) {
            // A budget of no nodes: on this side the hints have to do without a search.
            const solver::Hint next = hints.Next(board, {0, nullptr});
            ASSERT_TRUE(next.solution) << solver::MisplacedCells(board).size();
            const auto played = core::SolutionMoves(3, *next.solution);
            ASSERT_GE(played.size(), 1u);
            ASSERT_LE(played.size(), 3u);
            core::ApplySolution(board, *next.solution);
            moves += static_cast<int>(played.size());
        }
        EXPECT_TRUE(board.IsWhole());
        // Equality over the whole run means that no single hint wasted a move.
        EXPECT_EQ(moves, distance);
    }
    // Guards against a sample so thin that the loop proves nothing.
    EXPECT_GT(boards, 1000);
}

struct LargeCase {
    int n;
    int seed;
};

// Holds no state of its own; it only ties the size and seed to the parameterised test.
class FewestLarge : public ::testing::TestWithParam<LargeCase> {};

// Restores the board, no longer than the smart strategy, inside its node budget.
TEST_P(FewestLarge, RestoresWithinBudgetNoLongerThanSmart) {
    const auto [n, seed] = GetParam();
    const core::Board shuffled = Shuffled(n, seed);
    const solver::SearchBudget budget{200'000, nullptr};
    const solver::FewestPlan plan = solver::PlanFewest(shuffled, budget);
    EXPECT_LE(plan.nodes, budget.nodes);
    // A copy, since the scramble is needed again for the smart strategy and for the repeated plan.
    core::Board board = shuffled;
    Play(board, plan.moves);
    EXPECT_TRUE(board.IsWhole());
    const auto smart = solver::SmartMoves(shuffled);
    ASSERT_TRUE(smart);
    EXPECT_LE(plan.moves.size(), smart->size());
    // The same board and budget give the same plan.
    EXPECT_EQ(solver::PlanFewest(shuffled, budget).moves, plan.moves);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FewestLarge,
                         ::testing::Values(LargeCase{4, 1}, LargeCase{4, 2}, LargeCase{5, 3}, LargeCase{6, 4},
                                           LargeCase{7, 5}, LargeCase{9, 6}));

// The way back the game remembers (its shuffle taken back) is the plan to beat: a plan is
// never longer than it merged, so on average never longer than the N² shuffle, and a way
// back that does not restore the board is no plan at all.
TEST(FewestSolver, ARememberedWayBackIsThePlanToBeat) {
    const solver::SearchBudget budget{100'000, nullptr};
    for (int n = 5; n <= 9; ++n) {
        std::size_t total = 0;
        constexpr int kSeeds = 4;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            SCOPED_TRACE(testing::Message() << n << "x" << n << " seed " << seed);
            engine::Random random(seed);
            const std::vector<core::Move> shuffle = core::RandomShuffleMoves(n, random);
            core::Board shuffled = core::Board::Solved(n);
            Play(shuffled, shuffle);
            const solver::MoveList back = solver::RouteBack(shuffle);
            const solver::FewestPlan plan = solver::PlanFewest(shuffled, budget, back);
            core::Board board = shuffled;
            Play(board, plan.moves);
            EXPECT_TRUE(board.IsWhole());
            EXPECT_LE(plan.moves.size(), solver::Merged(n, back).size());
            total += plan.moves.size();

            solver::MoveList wrong = back;
            wrong.pop_back();
            const solver::FewestPlan alone = solver::PlanFewest(shuffled, budget);
            EXPECT_EQ(solver::PlanFewest(shuffled, budget, wrong).moves, alone.moves);
        }
        EXPECT_LE(total, static_cast<std::size_t>(kSeeds * n * n)) << n << "x" << n;
    }
}

// Boards a move or two from whole, on every side above 3: the plan takes no more than
// those moves (a line gathered at a shift must come home with one move, not a detour).
TEST(FewestSolver, FewMovesAwayTakesNoMore) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> moves;  // (line, offset) on LineMove's numbering
    };
    const std::vector<Case> cases{
        {"first row", {{0, 1}}},
        {"last column by the largest offset", {{-1, -1}}},
        {"a row then a column", {{1, 2}, {-2, 1}}},
        {"two columns", {{-1, 1}, {-3, 2}}},
    };
    for (int n = 4; n <= 9; ++n)
        for (const Case& c : cases) {
            core::Board board = core::Board::Solved(n);
            for (auto [line, offset] : c.moves) {
                const core::Move move = solver::LineMove(n, (line + 2 * n) % (2 * n), (offset + n) % n);
                board.ApplyMove(move.mIndex, move.mDir, move.mOffset);
            }
            const solver::FewestPlan plan = solver::PlanFewest(board, {solver::HintNodeBudget(n), nullptr});
            EXPECT_LE(plan.moves.size(), c.moves.size()) << c.name << " on " << n << "x" << n;
            Play(board, plan.moves);
            EXPECT_TRUE(board.IsWhole()) << c.name << " on " << n << "x" << n;
        }
}

// Boards scrambled by moves of one row and one column only: the plan is no longer than
// the shortest solution in those two lines.
TEST(FewestSolver, FrameLeftIsSolvedShortest) {
    for (int n = solver::kFrameSearchMin; n <= solver::kFrameSearchMax; ++n)
        for (int seed = 1; seed <= 3; ++seed) {
            engine::Random random(seed);
            core::Board board = core::Board::Solved(n);
            const int row = random.Range(0, n), column = random.Range(0, n);
            for (int i = 0; i < 12; ++i) Play(board, {solver::LineMove(n, i % 2 ? row : n + column, random.Range(1, n))});
            std::int64_t nodes = 100'000'000;
            const auto frame = solver::ShortestFrame(board, row, column, nodes);
            ASSERT_TRUE(frame);
            const solver::FewestPlan plan = solver::PlanFewest(board, {solver::HintNodeBudget(n), nullptr});
            const std::string name = std::to_string(n) + "x" + std::to_string(n) + " seed " + std::to_string(seed);
            EXPECT_LE(plan.moves.size(), frame->size()) << name;
            Play(board, plan.moves);
            EXPECT_TRUE(board.IsWhole()) << name;
        }
}

// The search in slices of a thousand nodes, as a build without threads runs it between
// frames, makes exactly the plan of one run: on every side, from whole to shuffled.
TEST(FewestSearch, SlicesGiveTheOneRunPlan) {
    struct Case {
        int n;
        int seed;  // 0: the whole picture
        std::int64_t budget;
    };
    const std::vector<Case> cases{{3, 1, 200'000}, {4, 0, 200'000}, {4, 3, 200'000}, {5, 4, 300'000},
                                  {6, 5, 300'000}, {7, 6, 150'000}, {9, 7, 300'000}, {9, 8, 1'000}};
    for (const Case& c : cases) {
        const core::Board board = c.seed == 0 ? core::Board::Solved(c.n) : Shuffled(c.n, c.seed);
        const solver::SearchBudget budget{c.budget, nullptr};
        const solver::FewestPlan whole = solver::PlanFewest(board, budget);
        solver::FewestSearch search(board, budget);
        // Starts at 1 because the call that finishes the search ends the loop without being
        // counted in it.
        int slices = 1;
        while (!search.Advance(1'000)) ++slices;
        EXPECT_TRUE(search.Done());
        // Taking the plan uses the search up, so it comes after the check that the search is done.
        const solver::FewestPlan sliced = std::move(search).Plan();
        const std::string name = std::to_string(c.n) + "x" + std::to_string(c.n) + " seed " + std::to_string(c.seed);
        EXPECT_EQ(sliced.moves, whole.moves) << name;
        EXPECT_EQ(sliced.nodes, whole.nodes) << name;
        // Every slice but the last spends its whole quota.
        EXPECT_LE(slices, 1 + whole.nodes / 1'000) << name;
    }
}

TEST(FewestSolver, CancelledStillGivesAWholeSolution) {
    const core::Board shuffled = Shuffled(6, 9);
    // Raised before the search begins. The budget of a billion nodes is far out of reach, so only
    // the flag can end it early.
    const std::atomic<bool> cancel{true};
    const solver::FewestPlan plan = solver::PlanFewest(shuffled, {1'000'000'000, &cancel});
    EXPECT_TRUE(plan.cancelled);
    // Some nodes are allowed, as the flag need not be looked at for each one.
    EXPECT_LT(plan.nodes, 10'000);
    core::Board board = shuffled;
    Play(board, plan.moves);
    EXPECT_TRUE(board.IsWhole());
}

// Finds how many moves of a plan make up one hint. On side 3 shifts of 1 and 2 in the same line
// cancel out. After row1, the plan {row1, row1} has the row 2 off and then 3 off, which is home,
// so the length is 2. In the two-line case, col2 already brings two blocks of the first column
// home and the remaining row move leaves them there, so one move is enough. The last plan has four
// moves but is cut at 3.
TEST(NextChunkLength, StopsWhenABlockComesHomeToStay) {
    using core::Move;
    const Move row1{0, BlockMoveDirection::Enum_Horizontal, 1};
    const Move row2{0, BlockMoveDirection::Enum_Horizontal, 2};
    const Move col1{0, BlockMoveDirection::Enum_Verticle, 1};
    const Move col2{0, BlockMoveDirection::Enum_Verticle, 2};
    core::Board solved = core::Board::Solved(3);
    struct Case {
        const char* name;
        std::vector<Move> scramble;
        std::vector<Move> plan;
        std::size_t length;
    };
    const std::vector<Case> cases{
        {"one move home", {row1}, {row2}, 1},
        {"a first move that brings none home", {row1}, {row1, row1}, 2},
        {"two lines", {row1, col1}, {col2, row2}, 1},
        {"at most N", {row1}, {col1, col1, col1, row2}, 3},
    };
    for (const Case& c : cases) {
        core::Board board = solved;
        Play(board, c.scramble);
        EXPECT_EQ(solver::NextChunkLength(board, c.plan), c.length) << c.name;
    }
}

TEST(FewestHints, KeepsThePlanWhileTheBoardIsUnchanged) {
    const core::Board shuffled = Shuffled(5, 2);
    solver::FewestHints hints;
    const solver::SearchBudget budget{100'000, nullptr};
    // A hint that needed a new plan carries log lines; one served from the kept plan has none.
    const auto planned = [](const solver::Hint& hint) { return !hint.log.empty(); };
    core::Board board = shuffled;
    const solver::Hint first = hints.Next(board, budget);
    ASSERT_TRUE(first.solution);
    EXPECT_TRUE(planned(first));
    // Playing exactly the moves of the hint leaves the board that the kept plan expects next.
    core::ApplySolution(board, *first.solution);
    const solver::Hint second = hints.Next(board, budget);
    EXPECT_FALSE(planned(second));
    // A move of the player's own: a new plan.
    board.ApplyMove(0, BlockMoveDirection::Enum_Verticle, 1);
    EXPECT_TRUE(planned(hints.Next(board, budget)));
}

// Boards on which a hint once played moves that cancelled out: every hint changes the
// board and the hints restore it.
TEST(FewestHints, EveryHintChangesTheBoard) {
    for (const int seed : {14423, 142143, 145217, 173114, 280762, 316102, 928790, 958957, 982650}) {
        core::Board board = Shuffled(4, seed);
        solver::FewestHints hints;
        for (int hint = 0; !board.IsWhole() && hint < 40; ++hint) {
            const solver::Hint next = hints.Next(board, {solver::HintNodeBudget(4), nullptr});
            ASSERT_TRUE(next.solution) << "seed " << seed;
            const core::Board before = board;
            core::ApplySolution(board, *next.solution);
            ASSERT_NE(board, before) << "seed " << seed << " hint " << hint;
        }
        EXPECT_TRUE(board.IsWhole()) << "seed " << seed;
    }
}

// A plan that does not restore its board is refused with an error line, and the hint is
// the smart strategy's next step.
TEST(FewestHints, PlanThatDoesNotRestoreFallsBackToSmart) {
    const core::Board board = Shuffled(5, 3);
    solver::FewestHints hints;
    const auto error = hints.SetPlan(board, {solver::LineMove(5, 0, 1)});
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->error);
    EXPECT_FALSE(hints.HasPlanFor(board));
    const solver::Hint hint = hints.Take(board);
    const solver::Hint smart = solver::SolveSmart(board);
    ASSERT_TRUE(hint.solution);
    EXPECT_EQ(hint.solution->ToSolutionString(), smart.solution->ToSolutionString());
}

TEST(FewestHints, BrokenBoardGetsAnErrorLine) {
    solver::FewestHints hints;
    // The number of cells is right, but block 0 appears twice and block 8 not at all.
    const solver::Hint hint = hints.Next(core::Board{3, {0, 0, 1, 2, 3, 4, 5, 6, 7}}, {0, nullptr});
    EXPECT_FALSE(hint.solution);
    // Stops the test if the log is empty, before its first line is read.
    ASSERT_EQ(hint.log.size(), 1u);
    EXPECT_TRUE(hint.log[0].error);
}

}  // namespace
