#include "solver/FewestSolver.h"

#include <algorithm>
#include <array>

#include "core/LinePermutation.h"
#include "solver/ThreeTable.h"

namespace solver {

namespace {

constexpr int kMaxCells = core::Board::kMaxSize * core::Board::kMaxSize;
constexpr int kMaxPhaseDepth = 7;
using Cells = std::array<std::uint8_t, kMaxCells>;

// Block-by-block search in one order of blocks: each phase finds, by iterative deepening,
// the fewest moves that bring the next block home and keep the earlier ones home; among
// those it keeps the one that brings the most following blocks home too.
class PhaseSearch {
public:
    PhaseSearch(const core::Board& board, std::vector<int> order, std::int64_t nodes,
                const std::atomic<bool>* cancel)
        : n_(board.mSize), order_(std::move(order)), left_(nodes), cancel_(cancel) {
        for (std::size_t p = 0; p < board.mCells.size(); ++p) cells_[p] = static_cast<std::uint8_t>(board.mCells[p]);
        for (std::size_t p = 0; p < board.mCells.size(); ++p) parity_ ^= Parity(board.mCells, p);
    }

    // The moves for the first blocks of the order that the budget allows; `placed` gets
    // how many blocks of the order are home after them.
    MoveList Run(std::size_t& placed) {
        MoveList moves;
        placed = 0;
        while (placed < order_.size()) {
            if (IsHome(order_[placed])) {
                ++placed;
                continue;
            }
            target_ = placed;
            if (!Phase()) break;
            for (const auto& [line, offset] : best_) {
                Apply(line, offset);
                moves.push_back(LineMove(n_, line, offset));
            }
        }
        return moves;
    }

    std::int64_t Spent() const { return spent_; }
    bool Cancelled() const { return cancelled_; }

private:
    using Path = std::vector<std::pair<int, int>>;

    static bool Parity(const std::vector<int>& cells, std::size_t p) {
        bool odd = false;
        for (std::size_t q = p + 1; q < cells.size(); ++q) odd ^= cells[q] < cells[p];
        return odd;
    }

    bool IsHome(int home) const { return cells_[static_cast<std::size_t>(home)] == home; }

    void Apply(int line, int offset) {
        const core::Move move = LineMove(n_, line, offset);
        core::ShiftLine(std::span<std::uint8_t>(cells_.data(), static_cast<std::size_t>(n_ * n_)), n_, move.mIndex,
                        move.mDir, move.mOffset);
        // On an even side a shift by an odd offset is an odd permutation.
        if (n_ % 2 == 0 && offset % 2 == 1) parity_ = !parity_;
    }

    // Moves the blocks of the order up to the target still need, at least.
    int LowerBound() const {
        int bound = 0;
        for (std::size_t i = 0; i <= target_ && bound < 2; ++i) {
            const int home = order_[i];
            if (IsHome(home)) continue;
            int p = 0;
            while (cells_[static_cast<std::size_t>(p)] != home) ++p;
            bound = std::max(bound, (p % n_ != home % n_) + (p / n_ != home / n_));
        }
        return bound;
    }

    bool Goal() const {
        for (std::size_t i = 0; i <= target_; ++i)
            if (!IsHome(order_[i])) return false;
        // The last blocks of an even side cannot be swapped cheaply: keep the parity even
        // once only the last line is left.
        return !(parity_ && target_ + static_cast<std::size_t>(n_) >= order_.size());
    }

    int Following() const {
        int count = 0;
        for (std::size_t i = target_ + 1; i < order_.size() && IsHome(order_[i]); ++i) ++count;
        return count;
    }

    bool Phase() {
        for (int depth = 1; depth <= kMaxPhaseDepth; ++depth) {
            found_ = false;
            best_following_ = -1;
            path_.clear();
            Dfs(depth, -1);
            if (cancelled_ || left_ < 0) return false;  // a phase cut short is not its optimum
            if (found_) return true;
        }
        return false;
    }

    void Dfs(int depth, int previous) {
        if (left_ <= 0) {
            left_ = -1;
            return;
        }
        --left_;
        ++spent_;
        if ((left_ & 1023) == 0 && cancel_ && cancel_->load(std::memory_order_relaxed)) {
            cancelled_ = true;
            left_ = -1;
            return;
        }
        if (depth == 0) {
            if (!Goal()) return;
            const int following = Following();
            if (following > best_following_) {
                best_following_ = following;
                best_ = path_;
                found_ = true;
            }
            return;
        }
        if (LowerBound() > depth) return;
        for (int line = 0; line < 2 * n_; ++line) {
            if (line == previous) continue;
            // Rows commute with rows and columns with columns: take them in one order.
            if (previous >= 0 && (line < n_) == (previous < n_) && line < previous) continue;
            for (int offset = 1; offset < n_; ++offset) {
                Apply(line, offset);
                path_.emplace_back(line, offset);
                Dfs(depth - 1, line);
                path_.pop_back();
                Apply(line, n_ - offset);
                if (left_ < 0) return;
            }
        }
    }

    int n_;
    Cells cells_{};
    bool parity_ = false;
    std::vector<int> order_;
    std::int64_t left_;
    std::int64_t spent_ = 0;
    const std::atomic<bool>* cancel_;
    bool cancelled_ = false;
    std::size_t target_ = 0;
    Path path_, best_;
    bool found_ = false;
    int best_following_ = -1;
};

// Row by row from row `first`, or column by column when `columns`.
std::vector<int> Order(int n, bool columns, int first) {
    std::vector<int> order;
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            const int line = (first + a) % n;
            order.push_back(columns ? b * n + line : line * n + b);
        }
    return order;
}

void Play(core::Board& board, const MoveList& moves) {
    for (const core::Move& move : moves) board.ApplyMove(move.mIndex, move.mDir, move.mOffset);
}

}  // namespace

std::int64_t HintNodeBudget(int n) {
    return n <= 4 ? 5'000'000 : n <= 6 ? 3'000'000 : 1'500'000;
}

FewestPlan PlanFewest(const core::Board& board, const SearchBudget& budget) {
    FewestPlan plan;
    if (board.IsWhole()) return plan;
    if (board.mSize == 3) {
        plan.moves = ThreeTable::Get().ShortestMoves(board);
        plan.exact = true;
        return plan;
    }
    if (auto smart = SmartMoves(board)) plan.moves = std::move(*smart);
    const int n = board.mSize;
    // Each order gets an equal share of what is left, so later orders still get a turn.
    constexpr int kOrders = 2 * 4;
    for (int k = 0; k < kOrders && plan.nodes < budget.nodes && !plan.cancelled; ++k) {
        const std::int64_t share = (budget.nodes - plan.nodes) / (kOrders - k);
        PhaseSearch search(board, Order(n, k % 2 == 1, (k / 2) * n / 4), share, budget.cancel);
        std::size_t placed = 0;
        MoveList moves = search.Run(placed);
        plan.nodes += search.Spent();
        plan.cancelled = search.Cancelled();
        core::Board rest = board;
        Play(rest, moves);
        if (!rest.IsWhole()) {
            auto finish = SmartMoves(rest);
            if (!finish) continue;
            moves.insert(moves.end(), finish->begin(), finish->end());
        }
        if (plan.moves.empty() || moves.size() < plan.moves.size()) plan.moves = std::move(moves);
    }
    return plan;
}

Hint SolveFewest(const core::Board& board) {
    FewestHints hints;
    return hints.Next(board, {HintNodeBudget(board.mSize), nullptr});
}

void FewestHints::SetPlan(const core::Board& board, MoveList plan) {
    board_ = board;
    plan_ = std::move(plan);
}

Hint FewestHints::Take(const core::Board& board) {
    Hint hint;
    const auto count = static_cast<std::ptrdiff_t>(NextChunkLength(board, plan_));
    const MoveList piece(plan_.begin(), plan_.begin() + count);
    plan_.erase(plan_.begin(), plan_.begin() + count);
    hint.solution = SolutionOf(board.mSize, piece);
    board_ = board;
    Play(board_, piece);
    return hint;
}

Hint FewestHints::Next(const core::Board& board, const SearchBudget& budget) {
    return SolveChecked(board, [&](std::vector<LogLine>& log) -> std::optional<core::Solution> {
        if (board.IsWhole()) return std::nullopt;
        if (!HasPlanFor(board)) {
            FewestPlan plan = PlanFewest(board, budget);
            Info(log, "fewest: " + std::to_string(plan.moves.size()) + " moves planned" +
                          (plan.exact ? " (shortest)" : "") + ", " + std::to_string(plan.nodes) + " nodes");
            SetPlan(board, std::move(plan.moves));
        }
        if (plan_.empty()) return std::nullopt;
        Hint piece = Take(board);
        return std::move(piece.solution);
    });
}

}  // namespace solver
