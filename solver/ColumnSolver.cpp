#include "solver/ColumnSolver.h"

#include "solver/LastRow.h"
#include "solver/Steps.h"

namespace solver {

namespace {

class Columns {
public:
    Columns(const core::Board& board, std::vector<LogLine>& log)
        : board_(board), n_(board.mSize), log_(log) {}

    std::optional<core::Solution> Solve() {
        if (auto solution = FirstColumn()) return solution;
        for (int k = 1; k < n_; ++k) {
            std::optional<core::Solution> solution;
            if (!Finished(k, solution)) return solution;
        }
        return FinishLastRow(board_, MisplacedCells(board_), log_);
    }

private:
    int Home(int p) const { return board_.mCells[static_cast<std::size_t>(p)]; }
    int Column(int p) const { return p % n_; }
    int Row(int p) const { return p / n_; }
    // The cell of block (column, row).
    int CellOf(int column, int row) const { return board_.Find(column + row * n_); }
    std::string Cell(int p) const { return std::to_string(Column(p)) + "," + std::to_string(Row(p)); }

    // The lowest cell of column 0 (but the last) without its block gets it.
    std::optional<core::Solution> FirstColumn() const {
        for (int i = 0; i + 1 < n_; ++i) {
            if (Home(i * n_) == i * n_) continue;
            const int t = CellOf(0, i);
            const int c = Column(t), g = Row(t);
            std::vector<Vector2Int> moves;
            if (i == 0) {
                if (c != 0) moves.push_back({-c, 0});
                if (g != 0) moves.push_back({0, -g});
            } else if (c == 0) {  // out along its row and back in above the cells done
                moves = {{1, 0}, {0, i - g}, {-1, 0}};
            } else {
                if (g != i) moves.push_back({0, i - g});
                moves.push_back({-c, 0});
            }
            return OneStep(t, {c, g}, std::move(moves));
        }
        return std::nullopt;
    }

    // Blocks (k, 0), (k, 1), ... standing in column k one above the other, cyclically;
    // at most the rows below the last.
    int StackLength(int k) const {
        int below = CellOf(k, 0);
        if (Column(below) != k) return 0;
        int length = 1;
        for (; length < n_ - 1; ++length) {
            const int p = CellOf(k, length);
            if (Column(p) != k || Row(p) != (Row(below) + 1) % n_) break;
            below = p;
        }
        return length;
    }

    // True when column k is done; otherwise `solution` is this call's answer, none when
    // the column cannot be solved.
    bool Finished(int k, std::optional<core::Solution>& solution) {
        const std::string col = "col " + std::to_string(k);
        const int length = StackLength(k);
        Info(log_, col + " len of chain: " + std::to_string(length));
        const bool last = k == n_ - 1;
        if (length == 0) {
            const int t = CellOf(k, 0);
            const int c = Column(t), r = Row(t);
            Info(log_, col + "target block: " + Cell(t));
            if (last && r != n_ - 1) return CannotSolve(solution);
            solution = OneStep(t, {c, r}, ViaLastRow(n_, c, r, k, -1));
            return false;
        }
        // The stack's top turned to the row below the last, so the last-row cell above it is free.
        const int top = CellOf(k, length - 1);
        const int g = Row(top);
        if (g != n_ - 2) {
            Info(log_, col + " chain is not ready...");
            solution = OneStep(top, {k, g}, {{0, n_ - g - 2}});
            return false;
        }
        if (length == n_ - 1) return true;
        Info(log_, col + " chain is ready...");
        const int t = CellOf(k, length);
        const int c = Column(t), o = Row(t);
        Info(log_, col + "target block is: " + Cell(t));
        if (c != k) {
            if (last && o != n_ - 1) return CannotSolve(solution);
            solution = OneStep(t, {c, o}, ViaLastRow(n_, c, o, k, -1));
            return false;
        }
        if (o >= n_ - 2) return CannotSolve(solution);
        // The block is in the column below the stack: out through a neighbouring column
        // and the last row into the last-row cell above the stack.
        core::Solution steps;
        if (!last) {
            steps.AddStep(MakeStep(t, {k, o}, {{1, 0}, {0, n_ - 1 - o}, {-1, 0}}));
            steps.AddStep(MakeStep(t, {k, o}, {{-1, 0}}));
            steps.AddStep(MakeStep(t, {k, o}, {{0, -1}}));
        } else {
            steps.AddStep(MakeStep(t, {k, o}, {{0, n_ - 1 - o}, {-1, 0}}));
            steps.AddStep(MakeStep(t, {k, o}, {{0, o + 1 - n_}}));
            steps.AddStep(MakeStep(t, {k - 1, n_ - 1}, {{1, 0}, {0, -1}}));
        }
        solution = std::move(steps);
        return false;
    }

    bool CannotSolve(std::optional<core::Solution>& solution) {
        Error(log_, kCannotSolveText);
        solution.reset();
        return false;
    }

    const core::Board& board_;
    int n_;
    std::vector<LogLine>& log_;
};

}  // namespace

Hint SolveColumns(const core::Board& board) {
    return SolveChecked(board, [&](std::vector<LogLine>& log) { return Columns(board, log).Solve(); });
}

}  // namespace solver
