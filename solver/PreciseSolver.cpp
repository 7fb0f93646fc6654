/*
 * Works out one hint for a valid board with misplaced blocks anywhere on it. SolvePrecise checks
 * the board and lists the misplaced cells; Precise then tries the cases from cheap to general: a
 * swap of two cells, one shift of a line, and a turn of three cells. Whichever case applies, the
 * block that belongs at the first misplaced cell ends there. Other blocks may still be wrong, so a
 * board can take several hints.
 */
#include "solver/PreciseSolver.h"

#include <algorithm>
#include <cstdlib>

#include "solver/Chains.h"
#include "solver/LastRow.h"
#include "solver/Steps.h"

namespace solver {

namespace {

class Precise {
public:
    Precise(const core::Board& board, const std::vector<int>& misplaced, std::vector<LogLine>& log)
        : board_(board), n_(board.mSize), u_(misplaced), log_(log) {}

    // With two misplaced cells each holds the other's block, so no cycle is needed. With more, the
    // cycle has at least two entries, because the block that belongs at u_[0] stands at another
    // misplaced cell; LineRotation reads both without a check.
    std::optional<core::Solution> Solve() {
        if (u_.size() == 2) return TwoCells(u_[0], u_[1]);
        const std::vector<int> cycle = CycleList(board_, u_);
        Info(log_, CycleText(cycle));
        if (auto solution = LineRotation(cycle)) return solution;
        return ThreeCycle();
    }

private:
    // The home index of the block standing at p, not the place where block p stands.
    int Home(int p) const { return board_.mCells[static_cast<std::size_t>(p)]; }
    int Column(int p) const { return p % n_; }
    int Row(int p) const { return p / n_; }
    bool InPlace(int column, int row) const { return Home(column + row * n_) == column + row * n_; }
    bool Agree(int a, int b) const { return OffsetsAgree(a, b, n_); }
    // Lines wrap round, so the first and last places of a line, n_ - 1 apart, are neighbours as
    // well.
    bool Neighbours(int d) const { return std::abs(d) == 1 || std::abs(d) == n_ - 1; }

    // Swaps: of one row as in the last row, of one column the same turned a quarter;
    // otherwise the pair is brought into one line.
    core::Solution TwoCells(int x0, int x1) const {
        const int c0 = Column(x0), r0 = Row(x0), c1 = Column(x1), r1 = Row(x1);
        if (r0 == r1) return RowSwap(n_, x0, x1);
        core::Solution solution;
        if (c0 == c1) {
            const int a = r0 - r1;
            if (Neighbours(a)) return OneStep(x1, {c0, r1}, {{0, a}});
            const int s = r1 == 0 ? 1 : -1;
            const int h = c0 < n_ - 1 ? 1 : -1;
            // The block beside x1 changes places with it by way of the next column. With n_ = 4,
            // x0 = 0 and x1 = 8, block 0 comes home while blocks 4 and 8 end up swapped; they are
            // neighbours, so the next hint can shift the column.
            solution.AddStep(MakeStep(x1 + s * n_, {c0, r1 + s}, {{h, 0}, {0, -s}, {-h, 0}, {0, r1 - r0}}));
            solution.AddStep(MakeStep(x1, {c0, r1}, {{h, 0}}));
            solution.AddStep(MakeStep(x1, {c0, r1}, {{0, a}}));
            solution.AddStep(MakeStep(x1 + h, {c0 + h, r1}, {{0, s}, {-h, 0}}));
            return solution;
        }
        const int f = c1 == 0 ? 1 : -1;
        // Column b is beside c1, and the block of x0 is taken to row r1 in it. With n_ = 4, x0 = 0
        // and x1 = 6, b is 1: block 0 comes home and blocks 5 and 6 are left swapped as row
        // neighbours. When b equals c0, the row shift and its undoing would both be zero and are
        // left out.
        const int b = c1 + f;
        std::vector<Vector2Int> first;
        if (b != c0) first.push_back({b - c0, 0});
        first.push_back({0, r1 - r0});
        solution.AddStep(MakeStep(x0, {c0, r0}, std::move(first)));
        solution.AddStep(MakeStep(x1, {c1, r1}, {{f, 0}}));
        solution.AddStep(MakeStep(x1 + f, {b, r1}, {{0, r0 - r1}}));
        solution.AddStep(MakeStep(x1 + f, {b, r1}, {{-f, 0}}));
        if (b != c0) solution.AddStep(MakeStep(x0 + b - c0, {b, r0}, {{c0 - b, 0}}));
        return solution;
    }

    // The misplaced blocks as one rotation of a line: one move of that line.
    std::optional<core::Solution> LineRotation(std::vector<int> cycle) const {
        const int size = static_cast<int>(cycle.size());
        if (size > n_) return std::nullopt;
        // The block at cycle[1] belongs at cycle[0], so these differences are the shift it needs,
        // and the shift that the rest of the line is compared with.
        const int dr = Row(cycle[0]) - Row(cycle[1]);
        const int dc = Column(cycle[0]) - Column(cycle[1]);
        const Vector2Int at{Column(cycle[0]), Row(cycle[0])};
        if (size == n_) {
            bool column = true, row = true;
            // Neighbours in the list may differ by n_ and still mean the same shift. With n_ = 4,
            // column cells 0, 4, 8, 12 holding 4, 8, 12, 0 give the list 0, 12, 8, 4, with row
            // differences -3, 1, 1.
            for (int k = 0; k + 1 < n_; ++k) {
                const int p = cycle[static_cast<std::size_t>(k)], q = cycle[static_cast<std::size_t>(k + 1)];
                column = column && Column(p) == Column(q) && Agree(Row(p) - Row(q), dr);
                row = row && Row(p) == Row(q) && Agree(Column(p) - Column(q), dc);
            }
            if (column) return OneStep(cycle[0], at, {{0, dr}});
            if (row) return OneStep(cycle[0], at, {{dc, 0}});
            return std::nullopt;
        }
        // A rotation whose cycles are shorter: the rest of the line joins the list, and
        // every block of the line (but the last) must stand at the same offset.
        const auto fill = [&](auto same_line) {
            // A row holding 2, 3, 0, 1 gives only the list 0, 2; cells 1 and 3 join it here and
            // make the line complete. A cell already in place is not in u_, so such a line stays
            // short and is refused.
            for (int p : u_)
                if (same_line(p) && std::find(cycle.begin(), cycle.end(), p) == cycle.end())
                    cycle.push_back(p);
            return static_cast<int>(cycle.size()) == n_;
        };
        if (Column(cycle[1]) == at.x) {
            const int c = at.x;
            if (!fill([&](int p) { return Column(p) == c; })) return std::nullopt;
            for (int k = 0; k + 1 < n_; ++k)
                if (!Agree((Home(c + k * n_) - c - k * n_) / n_, dr)) return std::nullopt;
            return OneStep(cycle[0], at, {{0, dr}});
        }
        if (Row(cycle[1]) == at.y) {
            const int r = at.y;
            if (!fill([&](int p) { return Row(p) == r; })) return std::nullopt;
            for (int k = 0; k + 1 < n_; ++k)
                if (!Agree((Home(k + n_ * r) - n_ * r - k) % n_, dc)) return std::nullopt;
            return OneStep(cycle[0], at, {{dc, 0}});
        }
        return std::nullopt;
    }

    // The block at x1 goes to x0, the one at x0 to x2, the one at x2 to x1; a line that
    // holds a block in place serves as the way round.
    core::Solution ThreeCycle() const {
        const int x0 = u_[0];
        const int x1 = *std::find_if(u_.begin() + 1, u_.end(), [&](int p) { return Home(p) == x0; });
        // Usually x2 is where the block at x0 belongs, so two blocks come home, or three if the
        // cycle has just three cells. If x0 and x1 hold each other's block, another misplaced cell
        // serves as x2, and only the block from x1 is sure to come home.
        const int x2 = Home(x0) != x1
                           ? Home(x0)
                           : *std::find_if(u_.begin() + 1, u_.end(), [&](int p) { return p != x1; });
        const Cells x{x0, x1, x2, Column(x0), Row(x0), Column(x1), Row(x1), Column(x2), Row(x2)};
        if (x.r0 == x.r1) return SameRow(x);
        if (x.c0 == x.c1) return SameColumn(x);
        return Apart(x);
    }

    struct Cells {
        // Filled and unpacked by position, so the order here must match the initialiser in
        // ThreeCycle and the bindings in the three methods below.
        int x0, x1, x2, c0, r0, c1, r1, c2, r2;
    };

    bool RowHasCellInPlace(int r) const {
        for (int k = 0; k < n_; ++k)
            if (InPlace(k, r)) return true;
        return false;
    }
    bool ColumnHasCellInPlace(int c) const {
        for (int k = 0; k < n_; ++k)
            if (InPlace(c, k)) return true;
        return false;
    }

    core::Solution SameRow(const Cells& x) const {
        const auto [x0, x1, x2, c0, r0, c1, r1, c2, r2] = x;
        // With no block in place in the row, shifting all of it disturbs nothing that is already
        // home, so one move is enough.
        if (!RowHasCellInPlace(r0)) return OneStep(x1, {c1, r0}, {{c0 - c1, 0}});
        core::Solution s;
        if (r2 == r0) {
            // The turn needs a second row: the next one, or the one before when r0 is the last.
            const int o = r0 == n_ - 1 ? -1 : 1;
            s.AddStep(MakeStep(x2, {c2, r0}, {{0, o}, {c1 - c2, 0}, {0, -o}, {c1 - c0, 0}}));
            s.AddStep(MakeStep(x1, {c1, r0}, {{0, o}}));
            s.AddStep(MakeStep(x1, {c1, r0}, {{c0 - c1, 0}}));
            s.AddStep(MakeStep(x1 + n_, {c1, r0 + o}, {{c2 - c1, 0}, {0, -o}}));
        } else if (c2 != c0 && c2 != c1) {
            // The block from x2 enters the row at c1 and is shifted aside, which puts the block
            // from x0 at c1. That one leaves for row r2, bringing the block from x1 back; undoing
            // the row shift then sets two blocks in their cells, and the last step takes the third
            // to x2.
            s.AddStep(MakeStep(x2, {c2, r2}, {{c1 - c2, 0}, {0, r0 - r2}, {c1 - c0, 0}}));
            s.AddStep(MakeStep(x1, {c1, r0}, {{0, r2 - r0}}));
            s.AddStep(MakeStep(x1, {c1, r0}, {{c0 - c1, 0}}));
            s.AddStep(MakeStep(x1 + n_ * (r2 - r0), {c1, r2}, {{c2 - c1, 0}}));
        } else if (c2 == c0) {
            // Here x0 is the corner that joins the other two, so four moves do. With x0 = 0, x1 =
            // 1, x2 = 4 and n_ = 4, the block from 1 passes through 0 and waits at 12, the one
            // from 4 goes by 0 to 1, and the last step sets the other two.
            s.AddStep(MakeStep(x1, {c1, r0}, {{c0 - c1, 0}, {0, r0 - r2}}));
            s.AddStep(MakeStep(x0, {c0, r0}, {{c1 - c0, 0}}));
            s.AddStep(MakeStep(x0, {c0, r0}, {{0, r2 - r0}}));
        } else {
            s.AddStep(MakeStep(x2, {c1, r2}, {{0, r0 - r2}, {c1 - c0, 0}}));
            s.AddStep(MakeStep(x1, {c1, r0}, {{0, r2 - r0}}));
            s.AddStep(MakeStep(x1, {c1, r0}, {{c0 - c1, 0}}));
        }
        return s;
    }

    core::Solution SameColumn(const Cells& x) const {
        const auto [x0, x1, x2, c0, r0, c1, r1, c2, r2] = x;
        if (!ColumnHasCellInPlace(c1)) return OneStep(x1, {c1, r1}, {{0, r0 - r1}});
        core::Solution s;
        if (c2 == c1) {
            // All three cells share a column, so the column to the right helps, or the one to the
            // left at the edge.
            const int e = c1 < n_ - 1 ? 1 : -1;
            s.AddStep(MakeStep(x2, {c1, r2}, {{e, 0}, {0, r1 - r2}, {-e, 0}, {0, r1 - r0}}));
            s.AddStep(MakeStep(x1, {c1, r1}, {{e, 0}}));
            s.AddStep(MakeStep(x1, {c1, r1}, {{0, r0 - r1}}));
            s.AddStep(MakeStep(x1 + e, {c1 + e, r1}, {{0, r2 - r1}, {-e, 0}}));
        } else if (r2 != r0 && r2 != r1) {
            s.AddStep(MakeStep(x2, {c2, r2}, {{0, r1 - r2}, {c1 - c2, 0}, {0, r1 - r0}}));
            s.AddStep(MakeStep(x1, {c1, r1}, {{c2 - c1, 0}}));
            s.AddStep(MakeStep(x1, {c1, r1}, {{0, r0 - r1}}));
            s.AddStep(MakeStep(x1 + c2 - c1, {c2, r1}, {{0, r2 - r1}}));
        } else if (r2 == r1) {
            s.AddStep(MakeStep(x2, {c2, r1}, {{c1 - c2, 0}, {0, r1 - r0}}));
            s.AddStep(MakeStep(x1, {c1, r1}, {{c2 - c1, 0}}));
            s.AddStep(MakeStep(x1, {c1, r1}, {{0, r0 - r1}}));
        } else {
            // The mirror of the corner case in SameRow: x0 joins the other two, and the block from
            // x1 waits in row r0 until the last shift brings it back.
            s.AddStep(MakeStep(x1, {c1, r1}, {{0, r0 - r1}, {c1 - c2, 0}}));
            s.AddStep(MakeStep(x0, {c1, r0}, {{0, r1 - r0}}));
            s.AddStep(MakeStep(x0, {c1, r0}, {{c2 - c1, 0}}));
        }
        return s;
    }

    core::Solution Apart(const Cells& x) const {
        const auto [x0, x1, x2, c0, r0, c1, r1, c2, r2] = x;
        // Each corner move needs a line through it that holds a block in place.
        bool by_x0 = false, by_x1 = false;
        for (int k = 0; k < n_; ++k) {
            // The block from x1 can turn at column c0 in row r1, which moves row r1 and column c0,
            // or at column c1 in row r0, which moves column c1 and row r0. A route is free only if
            // both its lines hold no block in place; two moves are then enough.
            by_x0 = by_x0 || InPlace(c0, k) || InPlace(k, r1);
            by_x1 = by_x1 || InPlace(c1, k) || InPlace(k, r0);
        }
        if (!by_x0) return OneStep(x1, {c1, r1}, {{c0 - c1, 0}, {0, r0 - r1}});
        if (!by_x1) return OneStep(x1, {c1, r1}, {{0, r0 - r1}, {c0 - c1, 0}});
        core::Solution s;
        if (r2 == r0 && c2 == c1) {
            // x2 is itself a corner between x0 and x1, so one row and one column, each shifted out
            // and back, turn all three.
            s.AddStep(MakeStep(x0, {c0, r0}, {{c1 - c0, 0}, {0, r0 - r1}}));
            s.AddStep(MakeStep(x2, {c1, r0}, {{c0 - c1, 0}}));
            s.AddStep(MakeStep(x2, {c1, r0}, {{0, r1 - r0}}));
        } else if (r2 == r0) {
            // The block from x1 takes its corner route into x0 and is shifted aside along row r0,
            // so that the block from x2 can leave down column c0. The row then returns, setting
            // the blocks meant for x0 and x2.
            s.AddStep(MakeStep(x1, {c1, r1}, {{c0 - c1, 0}, {0, r0 - r1}, {c0 - c2, 0}}));
            s.AddStep(MakeStep(x0, {c0, r0}, {{0, r1 - r0}}));
            s.AddStep(MakeStep(x0, {c0, r0}, {{c2 - c0, 0}}));
            s.AddStep(MakeStep(x1 + c0 - c1, {c0, r1}, {{c1 - c0, 0}}));
        } else if (c2 == c0 && r2 == r1) {
            s.AddStep(MakeStep(x0, {c0, r0}, {{0, r1 - r0}, {c0 - c1, 0}}));
            s.AddStep(MakeStep(x2, {c0, r1}, {{0, r0 - r1}}));
            s.AddStep(MakeStep(x2, {c0, r1}, {{c1 - c0, 0}}));
        } else if (c2 == c0) {
            s.AddStep(MakeStep(x1, {c1, r1}, {{0, r0 - r1}, {c0 - c1, 0}, {0, r0 - r2}}));
            s.AddStep(MakeStep(x0, {c0, r0}, {{c1 - c0, 0}}));
            s.AddStep(MakeStep(x0, {c0, r0}, {{0, r2 - r0}}));
            s.AddStep(MakeStep(x0 + c1 - c0, {c1, r0}, {{0, r1 - r0}}));
        } else if (r2 == r1) {
            s.AddStep(MakeStep(x0, {c0, r0}, {{c2 - c0, 0}, {0, r1 - r0}, {c2 - c1, 0}}));
            s.AddStep(MakeStep(x2, {c2, r1}, {{0, r0 - r1}}));
            s.AddStep(MakeStep(x2, {c2, r1}, {{c1 - c2, 0}}));
            s.AddStep(MakeStep(x0 + c2 - c0, {c2, r0}, {{c0 - c2, 0}}));
        } else if (c2 == c1) {
            s.AddStep(MakeStep(x0, {c0, r0}, {{0, r2 - r0}, {c1 - c0, 0}, {0, r2 - r1}}));
            s.AddStep(MakeStep(x2, {c1, r2}, {{c0 - c1, 0}}));
            s.AddStep(MakeStep(x2, {c1, r2}, {{0, r1 - r2}}));
            s.AddStep(MakeStep(x2 + c0 - c1, {c0, r2}, {{0, r0 - r2}}));
        } else {
            // No two cells share a line. This move brings the block from x1 into row r2, which
            // gives the same layout as the r2 == r1 case, with r2 in the part of r1. The next four
            // steps are that case, and the last step undoes this move, carrying the block from x2
            // to x1.
            s.AddStep(MakeStep(x1, {c1, r1}, {{0, r2 - r1}}));
            s.AddStep(MakeStep(x0, {c0, r0}, {{c2 - c0, 0}, {0, r2 - r0}, {c2 - c1, 0}}));
            s.AddStep(MakeStep(x2, {c2, r2}, {{0, r0 - r2}}));
            s.AddStep(MakeStep(x2, {c2, r2}, {{c1 - c2, 0}}));
            s.AddStep(MakeStep(x0 + c2 - c0, {c2, r0}, {{c0 - c2, 0}}));
            s.AddStep(MakeStep(x2 + c1 - c2, {c1, r2}, {{0, r1 - r2}}));
        }
        return s;
    }

    // The board, the misplaced list and the log are held by reference and must outlive this
    // object; u_ must be ascending.
    const core::Board& board_;
    int n_;
    const std::vector<int>& u_;
    std::vector<LogLine>& log_;
};

}  // namespace

Hint SolvePrecise(const core::Board& board) {
    return SolveChecked(board, [&](std::vector<LogLine>& log) -> std::optional<core::Solution> {
        const std::vector<int> misplaced = MisplacedCells(board);
        // A permutation cannot have just one block out of place, so this means a whole board: no
        // solution and no log line.
        if (misplaced.size() < 2) return std::nullopt;
        return Precise(board, misplaced, log).Solve();
    });
}

}  // namespace solver
