/*
 * Checks that a board's cell list is sound and fits its stated size, and lists the cells whose
 * block is away from home.
 */
#include "solver/Hint.h"

namespace solver {

std::optional<LogLine> BoardError(const core::Board& board) {
    const auto size = core::Board::SizeOf(board.mCells);
    // A sound list of another size is refused too; the log line then gives its cell count.
    if (size && *size == board.mSize) return std::nullopt;
    return LogLine{true, "not a board of size " + std::to_string(board.mSize) + ": " +
                             (size ? std::to_string(board.mCells.size()) + " cells" : size.error())};
}

std::vector<int> MisplacedCells(const core::Board& board) {
    std::vector<int> misplaced;
    for (int p = 0; p < static_cast<int>(board.mCells.size()); ++p)
        if (board.mCells[static_cast<std::size_t>(p)] != p) misplaced.push_back(p);
    return misplaced;
}

}  // namespace solver
