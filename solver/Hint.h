#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/Step.h"

namespace solver {

struct LogLine {
    bool error = false;  // for the error log rather than the information log
    std::string text;

    bool operator==(const LogLine&) const = default;
};

// What one call of a strategy gives: a solution, or none with the reason in the log.
struct Hint {
    std::optional<core::Solution> solution;  // none: the board is whole or cannot be solved
    std::vector<LogLine> log;
};

// The error line of a board the rules have no answer for.
inline constexpr char kCannotSolveText[] = "error! cannot be solved...";

using Strategy = Hint (*)(const core::Board&);

inline void Info(std::vector<LogLine>& log, std::string text) {
    log.push_back({false, std::move(text)});
}
inline void Error(std::vector<LogLine>& log, std::string text) {
    log.push_back({true, std::move(text)});
}

// The board comes from block names in a scene: a broken one gets a reason, not a crash.
std::optional<LogLine> BoardError(const core::Board& board);

// `solve(log)` gives the solution, on a board that is a permutation of its size only;
// any other gets its error line.
template <class Solve>
Hint SolveChecked(const core::Board& board, Solve&& solve) {
    Hint hint;
    if (auto error = BoardError(board)) {
        hint.log.push_back(std::move(*error));
        return hint;
    }
    hint.solution = solve(hint.log);
    return hint;
}

// The list indices whose block is not home, ascending.
std::vector<int> MisplacedCells(const core::Board& board);

}  // namespace solver
