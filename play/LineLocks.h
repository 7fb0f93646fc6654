#pragma once

#include <bitset>
#include <cstddef>

#include "core/Board.h"

namespace play {

// The locked blocks of a board, by home index: a line is locked while any block now in
// it is, wherever the moves have taken it.
class LineLocks {
public:
    void Set(int home, bool locked) {
        if (home >= 0 && home < static_cast<int>(locked_.size())) locked_.set(static_cast<std::size_t>(home), locked);
    }
    void Clear() { locked_.reset(); }
    // False outside the board.
    bool IsLineLocked(const core::Board& board, bool row, int line) const {
        const int n = board.mSize;
        if (line < 0 || line >= n || board.mCells.size() != static_cast<std::size_t>(n * n)) return false;
        for (int i = 0; i < n; ++i) {
            const int home = board.mCells[static_cast<std::size_t>(row ? line * n + i : line + i * n)];
            if (home >= 0 && home < static_cast<int>(locked_.size()) && locked_.test(static_cast<std::size_t>(home)))
                return true;
        }
        return false;
    }

private:
    std::bitset<core::Board::kMaxSize * core::Board::kMaxSize> locked_;
};

}  // namespace play
