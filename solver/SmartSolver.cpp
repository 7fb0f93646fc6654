#include "solver/SmartSolver.h"

#include <algorithm>
#include <array>

#include "solver/Chains.h"
#include "solver/LastRow.h"
#include "solver/Steps.h"

namespace solver {

namespace {

// x into (−n, n).
int Reduce(int x, int n) {
    while (x >= n) x -= n;
    while (x <= -n) x += n;
    return x;
}

class Smart {
public:
    Smart(const core::Board& board, std::vector<LogLine>& log) : board_(board), n_(board.mSize), log_(log) {
        for (int c = 0; c < n_; ++c) columns_[static_cast<std::size_t>(c)] = ColumnChain(board, c);
        for (int r = 0; r < n_; ++r) rows_[static_cast<std::size_t>(r)] = RowChain(board, r);
    }

    std::optional<core::Solution> Solve(const std::vector<int>& misplaced) {
        if (auto solution = RotateRowHome()) return solution;
        if (auto solution = RotateColumnHome()) return solution;
        if (auto solution = ExtendColumnChain()) return solution;
        return FinishLastRow(board_, misplaced, log_);
    }

private:
    int Home(int p) const { return board_.mCells[static_cast<std::size_t>(p)]; }
    int Column(int p) const { return p % n_; }
    int Row(int p) const { return p / n_; }
    const Chain& ColumnChainOf(int c) const { return columns_[static_cast<std::size_t>(c)]; }
    const Chain& RowChainOf(int r) const { return rows_[static_cast<std::size_t>(r)]; }

    // Rule A: a row whose blocks all agree (or all but one, below the last row).
    std::optional<core::Solution> RotateRowHome() const {
        for (int r = 0; r < n_; ++r) {
            const Chain& chain = RowChainOf(r);
            const bool qualifies = (chain.size >= n_ - 1 && r < n_ - 1) || chain.size == n_;
            if (!qualifies || RowChainAligned(board_, chain)) continue;
            const int p = chain.First();
            return OneStep(p, {Column(p), r}, {{Home(p) % n_ - Column(p), 0}});
        }
        return std::nullopt;
    }

    // Rule B: a column whose chain is complete.
    std::optional<core::Solution> RotateColumnHome() const {
        for (int c = 0; c < n_; ++c) {
            const Chain& chain = ColumnChainOf(c);
            if (chain.size < n_ - 1 || ColumnChainAligned(board_, chain)) continue;
            const int p = chain.First();
            return OneStep(p, {c, Row(p)}, {{0, Home(p) / n_ - Row(p)}});
        }
        return std::nullopt;
    }

    // Rule C: bring the next block into the first incomplete column chain.
    std::optional<core::Solution> ExtendColumnChain() {
        for (int c = 0; c < n_; ++c) {
            const Chain& chain = ColumnChainOf(c);
            if (chain.size >= n_ - 1) continue;
            core::Solution solution = chain.Empty() ? StartColumnChain(c) : GrowColumnChain(c, chain);
            Info(log_, solution.ToSolutionString());
            return solution;
        }
        return std::nullopt;
    }

    // The block of the column's bottom cell goes along the last row into the column.
    core::Solution StartColumnChain(int c) const {
        const int t = board_.Find(c);
        const int tc = Column(t), tr = Row(t);
        return OneStep(t, {tc, tr}, ViaLastRow(n_, tc, tr, c, -1));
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
        Info(log_, "list_of_column_chain[k][0] " + std::to_string(chain.First()) + " target_block_index " +
                       std::to_string(t));
        const int m = missing_from(b + 1);
        Info(log_, "another_disordered_block_row " + std::to_string(m));

        const int q = chain.First();
        const int i = Row(q);
        const int d = Reduce(Home(q) / n_ - i + (n_ - 1 - b), n_);
        const int z = Reduce(b - m, n_);

        core::Solution solution;
        if (tc != c) {
            if (d != 0) solution.AddStep(MakeStep(q, {c, i}, {{0, d}}));
            solution.AddStep(MakeStep(t, {tc, tr}, ViaLastRow(n_, tc, tr, c, z)));
            return solution;
        }
        // The target stands in the column at an offset that disagrees with the chain: it
        // leaves along the last row while the column turns, then comes back.
        const int e = c < n_ - 1 ? 1 : -1;
        std::vector<Vector2Int> out;
        if (tr != n_ - 1) out.push_back({0, n_ - 1 - tr});
        out.push_back({e, 0});
        solution.AddStep(MakeStep(t, {c, tr}, std::move(out)));
        solution.AddStep(MakeStep(t, {c, tr}, {{0, d + tr + 1 - n_}}));
        const int beside = (n_ - 1) * n_ + c + e;
        solution.AddStep(MakeStep(beside, {c + e, n_ - 1}, {{-e, 0}, {0, z}}));
        return solution;
    }

    const core::Board& board_;
    int n_;
    std::array<Chain, core::Board::kMaxSize> columns_{};
    std::array<Chain, core::Board::kMaxSize> rows_{};
    std::vector<LogLine>& log_;
};

}  // namespace

Hint SolveSmart(const core::Board& board) {
    return SolveChecked(board, [&](std::vector<LogLine>& log) -> std::optional<core::Solution> {
        const std::vector<int> misplaced = MisplacedCells(board);
        Info(log, "disordered block count: " + std::to_string(misplaced.size()));
        if (misplaced.empty()) {
            Info(log, "No need to solve, return ...");
            return std::nullopt;
        }
        return Smart(board, log).Solve(misplaced);
    });
}

}  // namespace solver
