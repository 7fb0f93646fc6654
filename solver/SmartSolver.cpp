#include "solver/SmartSolver.h"

#include <algorithm>
#include <array>

#include "solver/Chains.h"

namespace solver {

namespace {

using engine::Vector2Int;

constexpr char kCannotSolve[] = "error! cannot be solved...";

// x into (−n, n).
int Reduce(int x, int n) {
    while (x >= n) x -= n;
    while (x <= -n) x += n;
    return x;
}

class Smart {
public:
    explicit Smart(const core::Board& board) : board_(board), n_(board.mSize) {
        for (int c = 0; c < n_; ++c) columns_[static_cast<std::size_t>(c)] = ColumnChain(board, c);
        for (int r = 0; r < n_; ++r) rows_[static_cast<std::size_t>(r)] = RowChain(board, r);
    }

    std::optional<core::Solution> Solve(const std::vector<int>& misplaced) {
        if (auto solution = RotateRowHome()) return solution;
        if (auto solution = RotateColumnHome()) return solution;
        if (auto solution = ExtendColumnChain()) return solution;
        if (misplaced.size() >= 3 || IsOneWholeRow(misplaced)) return ThreeCycle(misplaced);
        return TwoMisplaced(misplaced);
    }

    std::vector<LogLine> TakeLog() { return std::move(log_); }

private:
    int Home(int p) const { return board_.mCells[static_cast<std::size_t>(p)]; }
    int Column(int p) const { return p % n_; }
    int Row(int p) const { return p / n_; }
    const Chain& ColumnChainOf(int c) const { return columns_[static_cast<std::size_t>(c)]; }
    const Chain& RowChainOf(int r) const { return rows_[static_cast<std::size_t>(r)]; }

    void Info(std::string text) { log_.push_back({false, std::move(text)}); }
    void Error(std::string text) { log_.push_back({true, std::move(text)}); }

    static core::Step MakeStep(int index, Vector2Int pos, std::vector<Vector2Int> moves) {
        core::Step step;
        step.mIndex = index;
        step.mPos = pos;
        step.mMoveList = std::move(moves);
        return step;
    }

    static core::Solution OneStep(core::Step step) {
        core::Solution solution;
        solution.AddStep(std::move(step));
        return solution;
    }

    // Up the block's own column to the last row (unless it is there already).
    void ToLastRow(std::vector<Vector2Int>& moves, int row) const {
        if (row != n_ - 1) moves.push_back({0, n_ - 1 - row});
    }

    // Rule A: a row whose blocks all agree (or all but one, below the last row).
    std::optional<core::Solution> RotateRowHome() const {
        for (int r = 0; r < n_; ++r) {
            const Chain& chain = RowChainOf(r);
            const bool qualifies = (chain.size >= n_ - 1 && r < n_ - 1) || chain.size == n_;
            if (!qualifies || RowChainAligned(board_, chain)) continue;
            const int p = chain.First();
            return OneStep(MakeStep(p, {Column(p), r}, {{Home(p) % n_ - Column(p), 0}}));
        }
        return std::nullopt;
    }

    // Rule B: a column whose chain is complete.
    std::optional<core::Solution> RotateColumnHome() const {
        for (int c = 0; c < n_; ++c) {
            const Chain& chain = ColumnChainOf(c);
            if (chain.size < n_ - 1 || ColumnChainAligned(board_, chain)) continue;
            const int p = chain.First();
            return OneStep(MakeStep(p, {c, Row(p)}, {{0, Home(p) / n_ - Row(p)}}));
        }
        return std::nullopt;
    }

    // Rule C: bring the next block into the first incomplete column chain.
    std::optional<core::Solution> ExtendColumnChain() {
        for (int c = 0; c < n_; ++c) {
            const Chain& chain = ColumnChainOf(c);
            if (chain.size >= n_ - 1) continue;
            core::Solution solution = chain.Empty() ? StartColumnChain(c) : GrowColumnChain(c, chain);
            Info(solution.ToSolutionString());
            return solution;
        }
        return std::nullopt;
    }

    // The block of the column's bottom cell goes along the last row into the column.
    core::Solution StartColumnChain(int c) const {
        const int t = board_.Find(c);
        const int tc = Column(t), tr = Row(t);
        std::vector<Vector2Int> moves;
        ToLastRow(moves, tr);
        moves.push_back({c - tc, 0});
        moves.push_back({0, -1});
        return OneStep(MakeStep(t, {tc, tr}, std::move(moves)));
    }

    // The lowest block missing from the chain is carried to the last-row cell of the
    // column just when the chain has been turned so that this cell is where it belongs.
    core::Solution GrowColumnChain(int c, const Chain& chain) {
        const auto missing_from = [&](int row) {
            while (chain.Contains(board_.Find(c + row * n_))) ++row;
            return row;
        };
        const int b = missing_from(0);
        const int t = board_.Find(c + b * n_);
        const int tc = Column(t), tr = Row(t);
        Info("list_of_column_chain[k][0] " + std::to_string(chain.First()) + " target_block_index " +
             std::to_string(t));
        const int m = missing_from(b + 1);
        Info("another_disordered_block_row " + std::to_string(m));

        const int q = chain.First();
        const int i = Row(q);
        const int d = Reduce(Home(q) / n_ - i + (n_ - 1 - b), n_);
        const int z = Reduce(b - m, n_);

        core::Solution solution;
        if (tc != c) {
            if (d != 0) solution.AddStep(MakeStep(q, {c, i}, {{0, d}}));
            std::vector<Vector2Int> moves;
            ToLastRow(moves, tr);
            moves.push_back({c - tc, 0});
            moves.push_back({0, z});
            solution.AddStep(MakeStep(t, {tc, tr}, std::move(moves)));
            return solution;
        }
        // The target stands in the column at an offset that disagrees with the chain: it
        // leaves along the last row while the column turns, then comes back.
        const int e = c < n_ - 1 ? 1 : -1;
        std::vector<Vector2Int> out;
        ToLastRow(out, tr);
        out.push_back({e, 0});
        solution.AddStep(MakeStep(t, {c, tr}, std::move(out)));
        solution.AddStep(MakeStep(t, {c, tr}, {{0, d + tr + 1 - n_}}));
        const int beside = (n_ - 1) * n_ + c + e;
        solution.AddStep(MakeStep(beside, {c + e, n_ - 1}, {{-e, 0}, {0, z}}));
        return solution;
    }

    // The misplaced cells are exactly one whole row, in order.
    bool IsOneWholeRow(const std::vector<int>& u) const {
        if (static_cast<int>(u.size()) != n_) return false;
        for (std::size_t k = 0; k + 1 < u.size(); ++k)
            if (u[k + 1] != u[k] + 1 || Column(u[k]) == n_ - 1) return false;
        return true;
    }

    // Rule D: the last row is left; a 3-cycle of its cells.
    std::optional<core::Solution> ThreeCycle(const std::vector<int>& u) {
        if (IsOneWholeRow(u)) {
            const int s = board_.Find(u[0]);
            return OneStep(MakeStep(u[0], {Column(u[0]), Row(u[0])}, {{u[0] - s, 0}}));
        }
        // Backwards along the cycle through u[0]: each next cell holds the block that
        // belongs at the previous one.
        std::vector<int> cycle{u[0]};
        for (;;) {
            const auto next =
                std::find_if(u.begin() + 1, u.end(), [&](int p) { return Home(p) == cycle.back(); });
            if (next == u.end()) break;
            cycle.push_back(*next);
        }
        std::string text;
        for (int p : cycle) text += std::to_string(p) + ", ";
        Info(std::move(text));
        if (cycle.size() < 2) return CannotSolve();
        if (cycle.size() == 2) {
            const auto extra = std::find_if(u.begin() + 1, u.end(), [&](int p) {
                return std::find(cycle.begin(), cycle.end(), p) == cycle.end();
            });
            if (extra != u.end()) cycle.push_back(*extra);
        }
        if (cycle.size() < 3 || Row(cycle[0]) != Row(cycle[1]) || Row(cycle[0]) != Row(cycle[2]))
            return CannotSolve();
        const int x0 = cycle[0], x1 = cycle[1], x2 = cycle[2];
        const int c0 = Column(x0), c1 = Column(x1), c2 = Column(x2), r = Row(x0);
        core::Solution solution;
        solution.AddStep(MakeStep(x1, {c1, r}, {{0, -1}, {c0 - c1, 0}, {0, 1}}));
        solution.AddStep(MakeStep(x2, {c2, r}, {{c0 - c2, 0}, {0, -1}}));
        solution.AddStep(MakeStep(x0, {c0, r}, {{c2 - c0, 0}}));
        solution.AddStep(MakeStep(x0 - n_, {c0, r - 1}, {{c1 - c0, 0}, {0, 1}}));
        return solution;
    }

    // Rule E: a single swap left in the last row.
    std::optional<core::Solution> TwoMisplaced(const std::vector<int>& u) {
        if (u.size() != 2) return CannotSolve();
        const int x0 = u[0], x1 = u[1];
        const int r = Row(x1), c0 = Column(x0), c1 = Column(x1);
        const int g = c0 - c1;
        if (g == 1 || g == -1 || g == n_ - 1 || g == 1 - n_) return OneStep(MakeStep(x1, {c1, r}, {{g, 0}}));
        const int f = c1 == 0 ? 1 : -1;
        const int v = r >= n_ - 1 ? -1 : 1;
        core::Solution solution;
        solution.AddStep(MakeStep(x1 + f, {c1 + f, r}, {{0, v}, {-f, 0}, {0, -v}, {c1 - c0, 0}}));
        solution.AddStep(MakeStep(x1, {c1, r}, {{0, v}}));
        solution.AddStep(MakeStep(x1, {c1, r}, {{g, 0}}));
        solution.AddStep(MakeStep(x1 + n_, {c1, r + v}, {{f, 0}, {0, -v}}));
        return solution;
    }

    std::optional<core::Solution> CannotSolve() {
        Error(kCannotSolve);
        return std::nullopt;
    }

    const core::Board& board_;
    int n_;
    std::array<Chain, core::Board::kMaxSize> columns_{};
    std::array<Chain, core::Board::kMaxSize> rows_{};
    std::vector<LogLine> log_;
};

}  // namespace

Hint SolveSmart(const core::Board& board) {
    Hint hint;
    // The board comes from block names in a scene: a broken one gets a reason, not a crash.
    const auto size = core::Board::SizeOf(board.mCells);
    if (!size || *size != board.mSize) {
        hint.log.push_back(
            {true, "not a board of size " + std::to_string(board.mSize) + ": " +
                       (size ? std::to_string(board.mCells.size()) + " cells" : size.error())});
        return hint;
    }
    std::vector<int> misplaced;
    for (int p = 0; p < static_cast<int>(board.mCells.size()); ++p)
        if (board.mCells[static_cast<std::size_t>(p)] != p) misplaced.push_back(p);
    hint.log.push_back({false, "disordered block count: " + std::to_string(misplaced.size())});
    if (misplaced.empty()) {
        hint.log.push_back({false, "No need to solve, return ..."});
        return hint;
    }
    Smart smart(board);
    hint.solution = smart.Solve(misplaced);
    for (LogLine& line : smart.TakeLog()) hint.log.push_back(std::move(line));
    return hint;
}

}  // namespace solver
