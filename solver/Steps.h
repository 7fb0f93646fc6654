#pragma once

#include <vector>

#include "core/Step.h"
#include "engine/math/Vector2Int.h"

namespace solver {

using engine::Vector2Int;

inline core::Step MakeStep(int index, Vector2Int pos, std::vector<Vector2Int> moves) {
    core::Step step;
    step.mIndex = index;
    step.mPos = pos;
    step.mMoveList = std::move(moves);
    return step;
}

inline core::Solution OneStep(int index, Vector2Int pos, std::vector<Vector2Int> moves) {
    core::Solution solution;
    solution.AddStep(MakeStep(index, pos, std::move(moves)));
    return solution;
}

// The block's way from (column, row) into the last-row cell above `column_to`, then
// `down` along that column: up its own column unless it is in the last row already,
// along the last row, then the column move.
inline std::vector<Vector2Int> ViaLastRow(int n, int column, int row, int column_to, int down) {
    std::vector<Vector2Int> moves;
    if (row != n - 1) moves.push_back({0, n - 1 - row});
    moves.push_back({column_to - column, 0});
    moves.push_back({0, down});
    return moves;
}

}  // namespace solver
