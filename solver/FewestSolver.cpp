#include "solver/FewestSolver.h"

#include <algorithm>
#include <array>

#include "core/LinePermutation.h"
#include "solver/ThreeTable.h"

namespace solver {

namespace {

constexpr int kMaxCells = core::Board::kMaxSize * core::Board::kMaxSize;
constexpr int kMaxPhaseDepth = 7;
constexpr std::size_t kWindowLines = 2;
using Cells = std::array<std::uint8_t, kMaxCells>;

// Block-by-block search in one order of blocks: each phase finds, by iterative deepening,
// the fewest moves that bring one more of the next N blocks of the order home and keep
// the ones placed so far home; among those it keeps the one that brings the most of them.
class PhaseSearch {
public:
    PhaseSearch(const core::Board& board, std::vector<int> order, std::int64_t nodes,
                const std::atomic<bool>* cancel)
        : n_(board.mSize), cells_count_(n_ * n_), order_(std::move(order)), left_(nodes), cancel_(cancel) {
        for (std::size_t p = 0; p < board.mCells.size(); ++p) cells_[p] = static_cast<std::uint8_t>(board.mCells[p]);
        for (std::size_t p = 0; p < board.mCells.size(); ++p) parity_ ^= Parity(board.mCells, p);
    }

    // The moves for as many blocks as the budget allows; `placed` gets how many are home
    // to stay after them.
    MoveList Run(std::size_t& placed) {
        MoveList moves;
        placed_count_ = 0;
        while (placed_count_ < order_.size()) {
            OpenWindow();
            if (placed_count_ == order_.size()) break;
            if (!Phase()) break;
            for (const auto& [line, offset] : best_) {
                Apply(line, offset);
                moves.push_back(LineMove(n_, line, offset));
            }
        }
        placed = placed_count_;
        return moves;
    }

    std::int64_t Spent() const { return spent_; }
    bool Cancelled() const { return cancelled_; }

private:
    using Path = std::vector<std::pair<int, int>>;
    enum Role : std::uint8_t { kFree, kPlaced, kWindow };

    static bool Parity(const std::vector<int>& cells, std::size_t p) {
        bool odd = false;
        for (std::size_t q = p + 1; q < cells.size(); ++q) odd ^= cells[q] < cells[p];
        return odd;
    }

    bool IsHome(int home) const { return cells_[static_cast<std::size_t>(home)] == home; }

    // Window blocks already home join the placed ones; the window is then the next N
    // blocks of the order not placed.
    void OpenWindow() {
        for (;;) {
            role_.fill(kFree);
            std::size_t placed = 0, window = 0;
            bool grew = false;
            for (const int home : order_) {
                auto& role = role_[static_cast<std::size_t>(home)];
                if (placed_[static_cast<std::size_t>(home)]) {
                    role = kPlaced;
                    ++placed;
                } else if (window < kWindowLines * static_cast<std::size_t>(n_)) {
                    ++window;
                    role = kWindow;
                    if (IsHome(home)) {
                        placed_[static_cast<std::size_t>(home)] = true;
                        grew = true;
                    }
                }
            }
            placed_count_ = placed;
            if (!grew) return;
        }
    }

    void Apply(int line, int offset) {
        const core::Move move = LineMove(n_, line, offset);
        core::ShiftLine(std::span<std::uint8_t>(cells_.data(), static_cast<std::size_t>(cells_count_)), n_,
                        move.mIndex, move.mDir, move.mOffset);
        // On an even side a shift by an odd offset is an odd permutation.
        if (n_ % 2 == 0 && offset % 2 == 1) parity_ = !parity_;
    }

    // Moves still needed at least: every placed block back home, one window block home.
    int LowerBound() const {
        int placed = 0, window = 2;
        for (int p = 0; p < cells_count_; ++p) {
            const int home = cells_[static_cast<std::size_t>(p)];
            const Role role = role_[static_cast<std::size_t>(home)];
            if (role == kFree) continue;
            const int off = (p % n_ != home % n_) + (p / n_ != home / n_);
            if (role == kPlaced) placed = std::max(placed, off);
            else window = std::min(window, off);
        }
        return std::max(placed, window);
    }

    // How many window blocks are home with every placed one, or −1.
    int Score() const {
        int score = 0;
        for (int p = 0; p < cells_count_; ++p) {
            const Role role = role_[cells_[static_cast<std::size_t>(p)]];
            if (role == kFree) continue;
            const bool home = cells_[static_cast<std::size_t>(p)] == p;
            if (role == kPlaced && !home) return -1;
            score += role == kWindow && home;
        }
        // The last blocks of an even side cannot be swapped cheaply: keep the parity even
        // once only the last line is left.
        if (parity_ && placed_count_ + static_cast<std::size_t>(n_) >= order_.size()) return -1;
        return score > 0 ? score : -1;
    }

    bool Phase() {
        for (int depth = 1; depth <= kMaxPhaseDepth; ++depth) {
            best_score_ = -1;
            path_.clear();
            Dfs(depth, -1);
            if (cancelled_ || left_ < 0) return false;  // a phase cut short is not its optimum
            if (best_score_ > 0) return true;
        }
        return false;
    }

    // One more node, unless the budget is spent (then left_ < 0).
    bool Spend() {
        if (left_ <= 0) {
            left_ = -1;
            return false;
        }
        --left_;
        ++spent_;
        return true;
    }

    void Dfs(int depth, int previous) {
        if (!Spend()) return;
        if ((left_ & 1023) == 0 && cancel_ && cancel_->load(std::memory_order_relaxed)) {
            cancelled_ = true;
            left_ = -1;
            return;
        }
        if (depth == 0) {
            const int score = Score();
            if (score > best_score_) {
                best_score_ = score;
                best_ = path_;
            }
            return;
        }
        if (LowerBound() > depth) return;
        if (depth == 1) {
            LastMoves(previous);
            return;
        }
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

    // A last move that reaches a goal the shorter searches missed brings some placed or
    // window block home from its row or column: only those are tried.
    void LastMoves(int previous) {
        std::array<bool, 2 * core::Board::kMaxSize * core::Board::kMaxSize> tried{};
        for (int p = 0; p < cells_count_; ++p) {
            const int home = cells_[static_cast<std::size_t>(p)];
            if (role_[static_cast<std::size_t>(home)] == kFree || home == p) continue;
            const bool same_row = p / n_ == home / n_;
            if (!same_row && p % n_ != home % n_) continue;
            const int line = same_row ? p / n_ : n_ + p % n_;
            const int offset = same_row ? (home % n_ - p % n_ + n_) % n_ : (home / n_ - p / n_ + n_) % n_;
            if (line == previous || (previous >= 0 && (line < n_) == (previous < n_) && line < previous)) continue;
            auto& once = tried[static_cast<std::size_t>(line * n_ + offset)];
            if (once) continue;
            once = true;
            if (!Spend()) return;
            Apply(line, offset);
            path_.emplace_back(line, offset);
            const int score = Score();
            if (score > best_score_) {
                best_score_ = score;
                best_ = path_;
            }
            path_.pop_back();
            Apply(line, n_ - offset);
        }
    }

    int n_;
    int cells_count_;
    Cells cells_{};
    bool parity_ = false;
    std::vector<int> order_;
    std::array<bool, kMaxCells> placed_{};
    std::array<Role, kMaxCells> role_{};
    std::size_t placed_count_ = 0;
    std::int64_t left_;
    std::int64_t spent_ = 0;
    const std::atomic<bool>* cancel_;
    bool cancelled_ = false;
    Path path_, best_;
    int best_score_ = -1;
};

// Row by row from row `first` upwards (downwards when `down`), each from the left (the
// right when `back`); or the same by columns when `columns`.
std::vector<int> Order(int n, bool columns, int first, bool down, bool back) {
    std::vector<int> order;
    for (int a = 0; a < n; ++a)
        for (int c = 0; c < n; ++c) {
            const int b = back ? n - 1 - c : c;
            const int line = (first + (down ? n - a : a)) % n;
            order.push_back(columns ? b * n + line : line * n + b);
        }
    return order;
}

void Play(core::Board& board, const MoveList& moves) {
    for (const core::Move& move : moves) board.ApplyMove(move.mIndex, move.mDir, move.mOffset);
}

}  // namespace

std::int64_t HintNodeBudget(int n) {
    return n <= 4 ? 2'500'000 : n <= 6 ? 1'500'000 : 1'300'000;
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
    // On 4x4 a thinner share cuts steps short; larger sides gain from the variety.
    const int orders = n == 4 ? 16 : 32;
    for (int k = 0; k < orders && plan.nodes < budget.nodes && !plan.cancelled; ++k) {
        const std::int64_t share = (budget.nodes - plan.nodes) / (orders - k);
        PhaseSearch search(board, Order(n, k % 2 == 1, (k / 2 % 4) * n / 4, k / 8 % 2 == 1, k >= 16), share, budget.cancel);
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
