/*
 * Flattens a solution's steps into line moves and can play them on a board.
 */
#include "core/SolutionMoves.h"

namespace core {

std::vector<Move> SolutionMoves(int n, const Solution& solution) {
    std::vector<Move> moves;
    for (const Step& step : solution.mStepList) {
        engine::Vector2Int cell = step.mPos;
        for (const engine::Vector2Int& vector : step.mMoveList) {
            const bool row = vector.x != 0;
            moves.push_back({cell.x + cell.y * n,
                             row ? BlockMoveDirection::Enum_Horizontal : BlockMoveDirection::Enum_Verticle,
                             row ? vector.x : vector.y});
            // The next vector starts where the block now stands: on a 4x4 board, (2,0) with (1,0)
            // then (0,2) gives indices 2 and 3.
            cell += vector;
        }
    }
    return moves;
}

bool ApplySolution(Board& board, const Solution& solution) {
    bool hinted = false;
    for (const Move& move : SolutionMoves(board.mSize, solution)) {
        board.ApplyMove(move.mIndex, move.mDir, move.mOffset);
        // Judged by the offset alone, not by ApplyMove's result.
        hinted = hinted || move.mOffset != 0;
    }
    return hinted;
}

}  // namespace core
