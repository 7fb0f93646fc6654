#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <limits>
#include <vector>

#include "core/RandomShuffle.h"
#include "engine/random/Random.h"
#include "solver/FewestSolver.h"
#include "solver/FourTable.h"

namespace {

using solver::FourTable;
using solver::Packed4;

core::Board Shuffled(int seed) {
    engine::Random random(seed);
    core::Board board = core::Board::Solved(4);
    for (const core::Move& move : core::RandomShuffleMoves(4, random))
        board.ApplyMove(move.mIndex, move.mDir, move.mOffset);
    return board;
}

void Play(core::Board& board, const solver::MoveList& moves) {
    for (const core::Move& move : moves) board.ApplyMove(move.mIndex, move.mDir, move.mOffset);
}

std::vector<core::Board> Neighbours(const core::Board& board) {
    std::vector<core::Board> next;
    for (int line = 0; line < 8; ++line)
        for (int offset = 1; offset < 4; ++offset) {
            core::Board moved = board;
            const core::Move move = solver::LineMove(4, line, offset);
            moved.ApplyMove(move.mIndex, move.mDir, move.mOffset);
            next.push_back(std::move(moved));
        }
    return next;
}

solver::FewestPlan Exact(const core::Board& board) {
    return solver::PlanFewest(board, {solver::HintNodeBudget(4), nullptr});
}

TEST(FourTable, PackedMovesAreTheBoardsMoves) {
    const core::Board board = Shuffled(5);
    for (int line = 0; line < 8; ++line)
        for (int offset = 1; offset < 4; ++offset) {
            core::Board moved = board;
            const core::Move move = solver::LineMove(4, line, offset);
            moved.ApplyMove(move.mIndex, move.mDir, move.mOffset);
            EXPECT_EQ(solver::Moved4(solver::Pack4(board), line, offset), solver::Pack4(moved))
                << "line " << line << " by " << offset;
        }
}

// A symmetry relabels cells and home indices alike; every image has one class.
TEST(FourTable, SymmetricImagesShareTheirClass) {
    struct Case {
        const char* name;
        std::function<int(int, int)> to;  // (row, column) to a cell
    };
    const std::vector<Case> cases{
        {"transpose", [](int r, int c) { return c * 4 + r; }},
        {"upside down", [](int r, int c) { return (3 - r) * 4 + c; }},
        {"mirror", [](int r, int c) { return r * 4 + (4 - c) % 4; }},
        {"shifted by a row and two columns", [](int r, int c) { return (r + 1) % 4 * 4 + (c + 2) % 4; }},
        {"turned a quarter", [](int r, int c) { return c * 4 + (3 - r); }},
    };
    for (const int seed : {1, 2, 3}) {
        const core::Board board = Shuffled(seed);
        for (const Case& c : cases) {
            core::Board image = board;
            const auto g = [&](int p) { return c.to(p / 4, p % 4); };
            for (int p = 0; p < 16; ++p)
                image.mCells[static_cast<std::size_t>(g(p))] = g(board.mCells[static_cast<std::size_t>(p)]);
            EXPECT_EQ(FourTable::Canonical(solver::Pack4(image)), FourTable::Canonical(solver::Pack4(board)))
                << c.name << ", seed " << seed;
            EXPECT_EQ(Exact(image).moves.size(), Exact(board).moves.size()) << c.name << ", seed " << seed;
        }
    }
}

core::Board Unpack(Packed4 packed) {
    core::Board board = core::Board::Solved(4);
    for (int p = 0; p < 16; ++p) board.mCells[static_cast<std::size_t>(p)] = static_cast<int>(packed >> (4 * p) & 0xf);
    return board;
}

// Against a breadth-first search over whole boards with the board's own moves and no
// symmetries: a spread of the boards at each distance up to 6 gets a plan of exactly that
// many moves that restores it.
TEST(FourTable, PlansTakeTheBreadthFirstDistance) {
    std::vector<std::vector<Packed4>> levels{{solver::Pack4(core::Board::Solved(4))}};
    std::vector<Packed4> seen = levels[0];
    for (int d = 1; d <= 6; ++d) {
        // The last level from a sample of the one before: what is not nearer is at d.
        const std::size_t stride = d < 6 ? 1 : 97;
        std::vector<Packed4> level;
        for (std::size_t i = 0; i < levels.back().size(); i += stride)
            for (const core::Board& next : Neighbours(Unpack(levels.back()[i]))) {
                const Packed4 packed = solver::Pack4(next);
                if (!std::binary_search(seen.begin(), seen.end(), packed)) level.push_back(packed);
            }
        std::sort(level.begin(), level.end());
        level.erase(std::unique(level.begin(), level.end()), level.end());
        if (d < 6) {
            seen.insert(seen.end(), level.begin(), level.end());
            std::sort(seen.begin(), seen.end());
        }
        levels.push_back(std::move(level));
    }
    ASSERT_EQ(levels[1].size(), 24u);
    for (int d = 0; d <= 6; ++d) {
        const std::vector<Packed4>& level = levels[static_cast<std::size_t>(d)];
        const std::size_t stride = std::max<std::size_t>(1, level.size() / 300);
        for (std::size_t i = 0; i < level.size(); i += stride) {
            core::Board board = Unpack(level[i]);
            const solver::FewestPlan plan = Exact(board);
            EXPECT_TRUE(plan.exact);
            ASSERT_EQ(plan.moves.size(), static_cast<std::size_t>(d)) << "level " << d << " board " << i;
            Play(board, plan.moves);
            EXPECT_TRUE(board.IsWhole()) << "level " << d << " board " << i;
        }
    }
}

// Beyond the table the search's answers are distances: they restore the board, and a
// move changes them by at most one, down by one for some move.
TEST(FourTable, SearchBeyondTheTableGivesDistances) {
    core::Board board = Shuffled(2);
    const solver::FewestPlan plan = Exact(board);
    ASSERT_TRUE(plan.exact);
    ASSERT_GT(plan.moves.size(), static_cast<std::size_t>(FourTable::kReach));
    int closer = 0;
    for (const core::Board& next : Neighbours(board)) {
        const auto d = static_cast<int>(Exact(next).moves.size()), here = static_cast<int>(plan.moves.size());
        EXPECT_LE(std::abs(d - here), 1);
        closer += d == here - 1;
    }
    EXPECT_GT(closer, 0);
    Play(board, plan.moves);
    EXPECT_TRUE(board.IsWhole());
}

// A table built a thousand look-ups at a time is the table built at once.
TEST(FourTable, SlicesBuildTheSameTable) {
    FourTable& shared = FourTable::Shared();
    ASSERT_TRUE(shared.Build(std::numeric_limits<std::int64_t>::max()));
    FourTable sliced;
    int slices = 1;
    while (!sliced.Build(1'000)) ++slices;
    EXPECT_GT(slices, 1000);
    EXPECT_EQ(sliced.Classes(), shared.Classes());
    for (int seed = 1; seed <= 200; ++seed) {
        core::Board board = Shuffled(seed);
        for (int k = 0; k < 3; ++k) board = Neighbours(board)[static_cast<std::size_t>(seed * 7 + k) % 24];
        const Packed4 packed = solver::Pack4(board);
        EXPECT_EQ(sliced.Distance(packed), shared.Distance(packed)) << "seed " << seed;
    }
}

// Each test runs in a process of its own, so the shared table is not built yet here: a
// plan cancelled while it would build the table ends, cancelled, instead of spinning.
TEST(FourTable, ACancelledPlanEndsWhileTheTableIsUnbuilt) {
    ASSERT_FALSE(FourTable::Shared().Built());
    const std::atomic<bool> cancel{true};
    const solver::FewestPlan plan = solver::PlanFewest(Shuffled(3), {1'000'000, &cancel}, {});
    EXPECT_TRUE(plan.cancelled);
    EXPECT_FALSE(FourTable::Shared().Built());
}

}  // namespace
