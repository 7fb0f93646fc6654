/*
 * Finds the largest set of blocks in one column or row that a single cyclic shift of that line
 * brings home. ColumnChain and RowChain scan the line in order, hand each candidate's position
 * minus its home position to a Grouping and return its largest group. The aligned checks read the
 * board again through the chain's indices, so they need the board the chain was built from.
 */
#include "solver/Chains.h"

#include <algorithm>

namespace solver {

namespace {

constexpr int kMax = core::Board::kMaxSize;

// A line's candidates with their offsets, grouped: each joins the first group whose
// first member's offset agrees with its own, else starts a new one. The largest group
// wins, the earliest among equals.
class Grouping {
public:
    explicit Grouping(int n) : n_(n) {}

    void Add(int index, int offset) {
        for (int g = 0; g < groups_; ++g) {
            if (OffsetsAgree(offsets_[g], offset, n_)) {
                Chain& group = chains_[g];
                group.members[static_cast<std::size_t>(group.size++)] = index;
                return;
            }
        }
        // No bounds check: a line adds at most n candidates, so there are at most n groups, which
        // fits while n is at most kMax.
        offsets_[groups_] = offset;
        chains_[groups_] = Chain{};
        chains_[groups_].members[0] = index;
        chains_[groups_].size = 1;
        ++groups_;
    }

    // A line without candidates gives an empty chain.
    Chain Largest() const {
        int best = -1;
        for (int g = 0; g < groups_; ++g)
            if (best < 0 || chains_[g].size > chains_[best].size) best = g;
        return best < 0 ? Chain{} : chains_[best];
    }

private:
    int n_;
    int groups_ = 0;
    std::array<int, kMax> offsets_{};
    std::array<Chain, kMax> chains_{};
};

}  // namespace

bool Chain::Contains(int index) const {
    // Searches the used part only; the unused entries are zero and would match index 0.
    return std::find(members.begin(), members.begin() + size, index) != members.begin() + size;
}

bool OffsetsAgree(int a, int b, int n) {
    const auto magnitude = [](int x) { return x < 0 ? -x : x; };
    // Offsets lie between 1-n and n-1, so unequal ones agree only with opposite signs and
    // magnitudes adding up to n. With n = 5, block 17 in row 0 of column 2 has offset -3 and block
    // 2 in row 2 has offset 2: 3 + 2 = 5, and shifting by 3 rows brings both home.
    return a == b || ((a < 0) != (b < 0) && a != 0 && b != 0 && magnitude(a) + magnitude(b) == n);
}

Chain ColumnChain(const core::Board& board, int column) {
    const int n = board.mSize;
    Grouping grouping(n);
    for (int row = 0; row < n; ++row) {
        const int p = column + row * n;
        const int home = board.mCells[static_cast<std::size_t>(p)];
        if (home % n == column && home / n != n - 1) grouping.Add(p, row - home / n);
    }
    return grouping.Largest();
}

Chain RowChain(const core::Board& board, int row) {
    const int n = board.mSize;
    Grouping grouping(n);
    for (int column = 0; column < n; ++column) {
        const int p = column + row * n;
        const int home = board.mCells[static_cast<std::size_t>(p)];
        if (home / n == row) grouping.Add(p, column - home % n);
    }
    return grouping.Largest();
}

bool ColumnChainAligned(const core::Board& board, const Chain& chain) {
    const int n = board.mSize;
    // Emptiness is tested first, since First() of an empty chain is 0, a real cell.
    return !chain.Empty() && chain.First() / n == board.mCells[static_cast<std::size_t>(chain.First())] / n;
}

bool RowChainAligned(const core::Board& board, const Chain& chain) {
    const int n = board.mSize;
    return !chain.Empty() && chain.First() % n == board.mCells[static_cast<std::size_t>(chain.First())] % n;
}

}  // namespace solver
