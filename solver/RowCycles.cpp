#include "solver/RowCycles.h"

#include <algorithm>
#include <array>
#include <vector>

namespace solver {

namespace {

using Columns = std::vector<int>;  // for each column, the column its block belongs in

int Wrap(int x, int n) { return ((x % n) + n) % n; }

bool Odd(const Columns& to) {
    bool odd = false;
    std::vector<bool> seen(to.size(), false);
    for (std::size_t c = 0; c < to.size(); ++c)
        for (std::size_t d = c; !seen[d]; d = static_cast<std::size_t>(to[d])) {
            seen[d] = true;
            if (static_cast<std::size_t>(to[d]) != c) odd = !odd;
        }
    return odd;
}

// Fewest 3-cycles that sort an even order: one per two blocks of the cycles of odd
// length, pairs of even cycles joined.
int CycleCount(const Columns& to) {
    int odd_cycles = 0;
    std::vector<bool> seen(to.size(), false);
    for (std::size_t c = 0; c < to.size(); ++c) {
        if (seen[c]) continue;
        int length = 0;
        for (std::size_t d = c; !seen[d]; d = static_cast<std::size_t>(to[d])) {
            seen[d] = true;
            ++length;
        }
        odd_cycles += length % 2;
    }
    return (static_cast<int>(to.size()) - odd_cycles) / 2;
}

// The next 3-cycle: content of a to b, of b to c, of c to a. Two blocks home from a cycle
// of three or more; from two swaps, one home and the rest a 3-cycle.
std::array<int, 3> NextCycle(const Columns& to) {
    const int n = static_cast<int>(to.size());
    int swap = -1;
    for (int a = 0; a < n; ++a) {
        const int b = to[static_cast<std::size_t>(a)];
        if (b == a) continue;
        const int c = to[static_cast<std::size_t>(b)];
        if (c != a) return {a, b, c};
        if (swap < 0) swap = a;
    }
    const int a = swap, b = to[static_cast<std::size_t>(a)];
    for (int c = 0; c < n; ++c)
        if (c != a && c != b && to[static_cast<std::size_t>(c)] != c) return {a, b, c};
    return {a, b, a};  // not reached for an even order
}

bool Sorted(const Columns& to) {
    for (std::size_t c = 0; c < to.size(); ++c)
        if (static_cast<std::size_t>(to[c]) != c) return false;
    return true;
}

}  // namespace

MoveList Merged(int n, const MoveList& moves) {
    const auto line = [n](const core::Move& move) {
        return move.mDir == core::BlockMoveDirection::Enum_Horizontal ? move.mIndex / n : move.mIndex % n;
    };
    MoveList merged;
    for (const core::Move& move : moves) {
        if (Wrap(move.mOffset, n) == 0) continue;
        // Back over the moves of parallel lines, which commute with this one.
        auto same = merged.end();
        for (auto it = merged.end(); it != merged.begin() && (it - 1)->mDir == move.mDir; --it)
            if (line(*(it - 1)) == line(move)) {
                same = it - 1;
                break;
            }
        if (same == merged.end()) {
            merged.push_back(move);
            merged.back().mOffset = Wrap(move.mOffset, n);
            continue;
        }
        same->mOffset = Wrap(same->mOffset + move.mOffset, n);
        if (same->mOffset == 0) merged.erase(same);
    }
    return merged;
}

std::optional<MoveList> FinishRow(const core::Board& board) {
    const int n = board.mSize;
    int row = -1;
    for (int p = 0; p < n * n; ++p) {
        const int home = board.mCells[static_cast<std::size_t>(p)];
        if (home == p) continue;
        if (home / n != p / n || (row >= 0 && row != p / n)) return std::nullopt;
        row = p / n;
    }
    if (row < 0) return MoveList{};

    // The shift that leaves the fewest cycles.
    int best_shift = -1, best_cost = 0;
    Columns best;
    for (int shift = 0; shift < n; ++shift) {
        Columns to(static_cast<std::size_t>(n));
        for (int c = 0; c < n; ++c) to[static_cast<std::size_t>(Wrap(c + shift, n))] = board.mCells[static_cast<std::size_t>(row * n + c)] % n;
        if (Odd(to)) continue;
        const int cost = (shift != 0) + 7 * CycleCount(to);
        if (best_shift < 0 || cost < best_cost) {
            best_shift = shift;
            best_cost = cost;
            best = std::move(to);
        }
    }
    if (best_shift < 0) return std::nullopt;

    MoveList moves;
    moves.push_back(LineMove(n, row, best_shift));
    int previous = -1;
    for (Columns& to = best; !Sorted(to);) {
        const auto [a, b, c] = NextCycle(to);
        // Through a column the last cycle used, so their moves at the seam cancel.
        const int i = previous == b ? b : previous == c ? c : a;
        const int q = i == a ? b : i == b ? c : a;  // where the block at i goes
        const int s = i == a ? c : i == b ? a : b;  // where the block at q goes
        const int column = n + i;  // its line number
        const MoveList cycle{LineMove(n, column, 1),      LineMove(n, row, Wrap(i - q, n)),
                             LineMove(n, column, n - 1),  LineMove(n, row, Wrap(q - s, n)),
                             LineMove(n, column, 1),      LineMove(n, row, Wrap(s - i, n)),
                             LineMove(n, column, n - 1)};
        moves.insert(moves.end(), cycle.begin(), cycle.end());
        const int moved = to[static_cast<std::size_t>(c)];
        to[static_cast<std::size_t>(c)] = to[static_cast<std::size_t>(b)];
        to[static_cast<std::size_t>(b)] = to[static_cast<std::size_t>(a)];
        to[static_cast<std::size_t>(a)] = moved;
        previous = i;
    }
    return Merged(n, moves);
}

std::optional<std::pair<int, int>> FrameOf(const core::Board& board) {
    const int n = board.mSize;
    const auto in_frame = [n](int p, int row, int column) { return p / n == row || p % n == column; };
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            bool inside = true;
            for (int p = 0; p < n * n && inside; ++p)
                inside = board.mCells[static_cast<std::size_t>(p)] == p ||
                         (in_frame(p, r, c) && in_frame(board.mCells[static_cast<std::size_t>(p)], r, c));
            if (inside) return std::pair{r, c};
        }
    return std::nullopt;
}

std::optional<MoveList> FinishFrame(const core::Board& board) {
    const int n = board.mSize;
    const auto frame = FrameOf(board);
    if (!frame) return std::nullopt;
    // Plain names, not a structured binding: the web build's compiler cannot capture one in a lambda.
    const int row = frame->first, column = frame->second;

    core::Board rest = board;
    MoveList moves;
    const auto play = [&](int line, int offset) {
        const core::Move move = LineMove(n, line, Wrap(offset, n));
        rest.ApplyMove(move.mIndex, move.mDir, move.mOffset);
        moves.push_back(move);
    };
    // A block of the column sits `shift` below its home, or −1 when it is not in the column.
    const auto shift_of = [&](int home) {
        const int p = rest.Find(home);
        return p % n == column ? Wrap(p / n - home / n, n) : -1;
    };
    std::array<int, core::Board::kMaxSize> count{};
    for (int r = 0; r < n; ++r)
        if (r != row && shift_of(r * n + column) >= 0) ++count[static_cast<std::size_t>(shift_of(r * n + column))];
    int shift = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
    // Each round gathers one block that waits in the row, or sends one to the row.
    for (int round = 0; round < 4 * n; ++round) {
        int waiting = -1, astray = -1;
        for (int r = 0; r < n; ++r) {
            const int home = r * n + column;
            if (r == row || shift_of(home) == shift) continue;
            (rest.Find(home) % n != column ? waiting : astray) = home;
        }
        if (waiting < 0 && astray < 0) break;
        if (waiting >= 0) {
            // Its place in the column to the crossing, then along the row into it.
            const int slot = Wrap(waiting / n + shift, n);
            play(n + column, row - slot);
            shift = Wrap(shift + row - slot, n);
            play(row, column - rest.Find(waiting) % n);
        } else {
            // To the crossing, then out along the row.
            const int offset = Wrap(row - rest.Find(astray) / n, n);
            play(n + column, offset);
            shift = Wrap(shift + offset, n);
            play(row, 1);
        }
    }
    play(n + column, -shift);
    auto last = FinishRow(rest);
    if (!last) return std::nullopt;
    moves.insert(moves.end(), last->begin(), last->end());
    return Merged(n, moves);
}

}  // namespace solver
