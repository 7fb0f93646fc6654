/*
 * Finds the next piece of a solution when the wrong cells lie in the last row. FinishLastRow picks
 * the case from the misplaced list, whose ascending order the whole-row test relies on: one row
 * shift, a 3-cycle through the neighbouring row, or a swap. One result need not finish the board,
 * as a longer cycle or a distant swap leaves blocks for further calls.
 */
#include "solver/LastRow.h"

#include <algorithm>

#include "solver/Steps.h"

namespace solver {

namespace {

// The misplaced cells are exactly one whole row, in order.
bool IsOneWholeRow(int n, const std::vector<int>& u) {
    if (static_cast<int>(u.size()) != n) return false;
    // The column test refuses a run that crosses a row edge: with n = 4, cells 6, 7, 8, 9 are
    // consecutive, but 7 ends a row.
    for (std::size_t k = 0; k + 1 < u.size(); ++k)
        if (u[k + 1] != u[k] + 1 || u[k] % n == n - 1) return false;
    return true;
}

std::optional<core::Solution> CannotSolve(std::vector<LogLine>& log) {
    Error(log, kCannotSolveText);
    return std::nullopt;
}

// Three cells of one row turned by way of the row below.
std::optional<core::Solution> ThreeCycle(const core::Board& board, const std::vector<int>& u,
                                         std::vector<LogLine>& log) {
    const int n = board.mSize;
    std::vector<int> cycle = CycleList(board, u);
    Info(log, CycleText(cycle));
    if (cycle.size() < 2) return CannotSolve(log);
    if (cycle.size() == 2) {
        // Two blocks that hold each other's place need a third misplaced cell to turn with; that
        // cell ends up with a block that is still wrong.
        const auto extra = std::find_if(u.begin() + 1, u.end(), [&](int p) {
            return std::find(cycle.begin(), cycle.end(), p) == cycle.end();
        });
        if (extra != u.end()) cycle.push_back(*extra);
    }
    const auto row = [n](int p) { return p / n; };
    if (cycle.size() < 3 || row(cycle[0]) != row(cycle[1]) || row(cycle[0]) != row(cycle[2]))
        return CannotSolve(log);
    const int x0 = cycle[0], x1 = cycle[1], x2 = cycle[2];
    const int c0 = x0 % n, c1 = x1 % n, c2 = x2 % n, r = row(x0);
    core::Solution solution;
    // The block at x1 goes to x0, the one at x2 to x1 and the one at x0 to x2. Each line used is
    // later shifted back by the same amount, which returns the other blocks.
    solution.AddStep(MakeStep(x1, {c1, r}, {{0, -1}, {c0 - c1, 0}, {0, 1}}));
    solution.AddStep(MakeStep(x2, {c2, r}, {{c0 - c2, 0}, {0, -1}}));
    solution.AddStep(MakeStep(x0, {c0, r}, {{c2 - c0, 0}}));
    solution.AddStep(MakeStep(x0 - n, {c0, r - 1}, {{c1 - c0, 0}, {0, 1}}));
    return solution;
}

}  // namespace

std::vector<int> CycleList(const core::Board& board, const std::vector<int>& u) {
    std::vector<int> cycle{u[0]};
    for (;;) {
        // u[0] is left out of the search, so the walk ends when the cycle closes: cells 6, 7, 8
        // holding 7, 8, 6 give 6, 8, 7.
        const auto next = std::find_if(u.begin() + 1, u.end(), [&](int p) {
            return board.mCells[static_cast<std::size_t>(p)] == cycle.back();
        });
        if (next == u.end()) return cycle;
        cycle.push_back(*next);
    }
}

std::string CycleText(const std::vector<int>& cycle) {
    std::string text;
    for (int p : cycle) text += std::to_string(p) + ", ";
    return text;
}

core::Solution RowSwap(int n, int x0, int x1) {
    const int r = x1 / n, c0 = x0 % n, c1 = x1 % n;
    const int g = c0 - c1;
    // With n = 4, a row holding 1, 0, 2, 3 becomes 0, 2, 3, 1: block 0 is home and a 3-cycle is
    // left.
    if (g == 1 || g == -1 || g == n - 1 || g == 1 - n) return OneStep(x1, {c1, r}, {{g, 0}});
    const int f = c1 == 0 ? 1 : -1;
    const int v = r >= n - 1 ? -1 : 1;
    core::Solution solution;
    solution.AddStep(MakeStep(x1 + f, {c1 + f, r}, {{0, v}, {-f, 0}, {0, -v}, {c1 - c0, 0}}));
    solution.AddStep(MakeStep(x1, {c1, r}, {{0, v}}));
    solution.AddStep(MakeStep(x1, {c1, r}, {{g, 0}}));
    solution.AddStep(MakeStep(x1 + n, {c1, r + v}, {{f, 0}, {0, -v}}));
    return solution;
}

std::optional<core::Solution> FinishLastRow(const core::Board& board, const std::vector<int>& u,
                                            std::vector<LogLine>& log) {
    const int n = board.mSize;
    if (IsOneWholeRow(n, u)) {
        // The wrong cells are exactly this row, so block u[0] must stand in it and a row shift can
        // reach its home.
        const int s = board.Find(u[0]);
        return OneStep(u[0], {u[0] % n, u[0] / n}, {{u[0] - s, 0}});
    }
    if (u.size() >= 3) return ThreeCycle(board, u, log);
    if (u.size() == 2 && u[0] / n == u[1] / n) return RowSwap(n, u[0], u[1]);
    return CannotSolve(log);
}

}  // namespace solver
