/*
 * Converts between line numbers, moves and playback steps, and works on whole plans by replaying
 * them on a copy of the board. SmartMoves builds a plan by asking SolveSmart again after each
 * hint's moves; NextChunkLength measures the first piece of one.
 */
#include "solver/LineMoves.h"

#include <algorithm>

#include "core/SolutionMoves.h"
#include "solver/SmartSolver.h"

namespace solver {

core::Move LineMove(int n, int line, int offset) {
    if (line < n) return {line * n, core::BlockMoveDirection::Enum_Horizontal, offset};
    return {line - n, core::BlockMoveDirection::Enum_Verticle, offset};
}

MoveList RouteBack(std::span<const core::Move> made) {
    MoveList back(made.rbegin(), made.rend());
    for (core::Move& move : back) move.mOffset = -move.mOffset;
    return back;
}

core::Solution SolutionOf(int n, std::span<const core::Move> moves) {
    core::Solution solution;
    for (const core::Move& move : moves) {
        core::Step step;
        step.mIndex = move.mIndex;
        step.mPos = {move.mIndex % n, move.mIndex / n};
        const bool row = move.mDir == core::BlockMoveDirection::Enum_Horizontal;
        step.mMoveList.push_back(row ? engine::Vector2Int{move.mOffset, 0} : engine::Vector2Int{0, move.mOffset});
        solution.AddStep(std::move(step));
    }
    return solution;
}

std::size_t NextChunkLength(const core::Board& board, std::span<const core::Move> plan) {
    // For every block, the move count after which it is home until the plan ends.
    const std::size_t cells = board.mCells.size();
    std::vector<std::size_t> settled(cells, 0);
    core::Board play = board;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        play.ApplyMove(plan[i].mIndex, plan[i].mDir, plan[i].mOffset);
        for (std::size_t p = 0; p < cells; ++p) {
            const auto home = static_cast<std::size_t>(play.mCells[p]);
            // Later writes replace earlier ones: a block away after moves 1 and 2 but home after 3
            // ends with 3. One still away at the end gets plan.size() + 1, which never lowers
            // `first`.
            if (home != p) settled[home] = i + 2;  // not yet: at the earliest after the next move
        }
    }
    std::size_t first = plan.size();
    for (std::size_t home = 0; home < cells; ++home) {
        // A block home from the start is not the next one, even when the plan moves it away.
        if (board.mCells[home] == static_cast<int>(home)) continue;
        // A misplaced block with 0 here is home from the first move on, which counts as 1.
        first = std::min(first, std::max<std::size_t>(settled[home], 1));
    }
    const std::size_t most = std::min(plan.size(), static_cast<std::size_t>(board.mSize));
    // An empty plan gives 0.
    return std::clamp<std::size_t>(first, std::min<std::size_t>(1, plan.size()), most);
}

std::optional<MoveList> SmartMoves(const core::Board& board) {
    MoveList moves;
    core::Board play = board;
    const std::size_t cap = 50u * board.mCells.size();
    while (!play.IsWhole()) {
        const Hint hint = SolveSmart(play);
        if (!hint.solution || moves.size() > cap) return std::nullopt;
        const std::vector<int> before = play.mCells;
        for (const core::Move& move : core::SolutionMoves(play.mSize, *hint.solution))
            if (play.ApplyMove(move.mIndex, move.mDir, move.mOffset)) moves.push_back(move);
        // A hint that changes nothing could come again for the same board, and if it added no
        // moves the cap would not end the loop.
        if (play.mCells == before) return std::nullopt;
    }
    return moves;
}

}  // namespace solver
