#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>
#include <optional>

#include "core/Board.h"
#include "solver/Hint.h"
#include "solver/LineMoves.h"

namespace solver {

// How much a search may do: a count of search nodes, so that a run gives the same
// answer on any machine, and a flag another thread sets to stop it early.
struct SearchBudget {
    std::int64_t nodes = 0;
    const std::atomic<bool>* cancel = nullptr;
};

// About 250 ms of one core for a board of this size.
std::int64_t HintNodeBudget(int n);

struct FewestPlan {
    MoveList moves;          // the whole picture after all of them
    std::int64_t nodes = 0;  // search nodes spent
    bool exact = false;      // a shortest solution (3x3, 4x4)
    bool cancelled = false;  // stopped by the flag: the moves are the best found so far
};

class PhaseSearch;
class FourSearch;

// The search below, a slice at a time: Advance by a quota of nodes until it says it is
// done, then take the plan. Slices of any size give the same plan.
class FewestSearch {
public:
    // `known`, when it restores the board (the way back the game remembers), is the plan
    // to beat.
    FewestSearch(const core::Board& board, const SearchBudget& budget, const MoveList& known = {});
    ~FewestSearch();
    FewestSearch(const FewestSearch&) = delete;
    FewestSearch& operator=(const FewestSearch&) = delete;

    // About `quota` more search nodes; true once the plan is final.
    bool Advance(std::int64_t quota);
    bool Done() const { return done_; }
    FewestPlan Plan() && { return std::move(plan_); }

private:
    bool AdvanceFour(std::int64_t& quota);
    void StartOrder();
    void EndOrder();
    void Keep(MoveList moves);
    void SearchFrame(std::int64_t& quota);

    // An order that left only a row and a column, for the shortest frame search.
    struct FrameLeft {
        std::size_t length;  // of its plan with the frame finisher
        MoveList moves;      // before the frame
        core::Board rest;
        std::pair<int, int> frame;
    };

    core::Board board_;
    SearchBudget budget_;
    FewestPlan plan_;
    int orders_ = 0;
    int next_ = 0;  // the next order to search
    std::unique_ptr<PhaseSearch> order_;
    std::unique_ptr<FourSearch> four_;  // the exact search first on 4x4
    std::int64_t order_nodes_ = 0;      // the orders' part of the budget
    std::vector<FrameLeft> frames_;
    std::size_t next_frame_ = 0;
    bool done_ = false;
};

// A short solution: on 3x3 a shortest one from the distance table, on 4x4 one from the
// search that meets the table of boards near whole (within its share of the budget);
// on larger boards the best of block-by-block searches that grow a square from several corners, each step the
// fewest moves that gather one more block of the line being built, the last row and
// column finished by 3-cycles; never longer than the smart strategy's nor than `known`
// merged, when that restores the board. The board must be a valid one (see BoardError).
// FewestSearch run to the end.
FewestPlan PlanFewest(const core::Board& board, const SearchBudget& budget, const MoveList& known = {});

// Hints over one kept plan: the rest of it serves the next hint while the board is the
// one it was planned for.
class FewestHints {
public:
    bool HasPlanFor(const core::Board& board) const { return !plan_.empty() && board == board_; }
    // Keeps the plan, merged, when it restores the board; otherwise keeps none and gives
    // the error line.
    std::optional<LogLine> SetPlan(const core::Board& board, MoveList plan);
    // The next piece of the kept plan, never one that leaves the board as it was; without
    // a plan for this board, the smart strategy's next step.
    Hint Take(const core::Board& board);
    // Plans when there is no plan for this board, then takes.
    Hint Next(const core::Board& board, const SearchBudget& budget, const MoveList& known = {});
    void Clear() { plan_.clear(); }

private:
    core::Board board_;
    MoveList plan_;
};

}  // namespace solver
