#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/Step.h"
#include "solver/Hint.h"

namespace solver {

// Backwards along the permutation cycle through misplaced[0]: each next element is the
// first later member of `misplaced` holding the block that belongs at the previous one.
std::vector<int> CycleList(const core::Board& board, const std::vector<int>& misplaced);
// Every element followed by ", ".
std::string CycleText(const std::vector<int>& cycle);

// Two misplaced cells x0 < x1 of one row: cyclic neighbours are fixed by shifting the
// row one place; others first become neighbours in four steps.
core::Solution RowSwap(int n, int x0, int x1);

// The work left once every row but the last is whole: a row that is all misplaced gets
// one block home, three or more cells a 3-cycle, two cells of one row the swap above;
// anything else logs that it cannot be solved.
std::optional<core::Solution> FinishLastRow(const core::Board& board, const std::vector<int>& misplaced,
                                            std::vector<LogLine>& log);

}  // namespace solver
