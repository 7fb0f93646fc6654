// Solution playback, shared by hints and undo: each line move slides over a number of
// frames with the wrap-around display, then goes through Move.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/io/Log.h"
#include "play/GameLogicBase.h"
#include "play/LineView.h"
#include "shell/GameConstValue.h"
#include "shell/Preferences.h"
#include "shell/SaturatingAdd.h"
#include "shell/SolveRecord.h"
#include "shell/Verotile_UserData.h"

namespace {
constexpr int kSelfTestFrames = 10;
constexpr double kPauseSeconds = 0.1;
constexpr double kSelfTestPauseSeconds = 0.02;
}  // namespace

void GameLogicBase::OnSolutionFound(core::Solution solution, MoveOprerationType opr) {
    StartTask(DoSolution(std::move(solution), opr));
}

engine::Task GameLogicBase::DoSolution(core::Solution solution, MoveOprerationType opr) {
    if (solution.mStepList.empty()) co_return;
    const int n = mColumnCount;
    std::vector<core::Move> moves;
    for (const core::Step& step : solution.mStepList) {
        engine::Vector2Int cell = step.mPos;
        for (std::size_t i = 0; i < step.mMoveList.size(); ++i) {
            if (i > 0) cell += step.mMoveList[i - 1];
            if (cell.x < 0 || cell.x >= n || cell.y < 0 || cell.y >= n) {
                engine::Log::Error("DoSolution: skipping a move outside the board at (" + std::to_string(cell.x) +
                                   ", " + std::to_string(cell.y) + ")");
                continue;
            }
            const engine::Vector2Int move = step.mMoveList[i];
            const bool row = move.x != 0;
            moves.push_back({cell.x + cell.y * n,
                             row ? BlockMoveDirection::Enum_Horizontal : BlockMoveDirection::Enum_Verticle,
                             row ? move.x : move.y});
        }
    }
    co_await PlayMoves(std::move(moves), opr);
}

engine::Task GameLogicBase::PlayMoves(std::vector<core::Move> moves, MoveOprerationType opr) {
    mOprLocked = true;
    bool is_hinted = false;
    const int frames = mIsTesting ? kSelfTestFrames : shell::AnimationFrames(GameConstValue::SolutionStepFrames);
    const double pause = mIsTesting ? kSelfTestPauseSeconds : shell::AnimationSeconds(kPauseSeconds);
    for (const core::Move& move : moves) {
        // Without animation the move is made at once and shown for one frame.
        if (frames > 0) co_await AnimateSolutionMove(move, frames);
        mCurBackupBlockIndex = 0;
        if (Move(move.mIndex, move.mDir, move.mOffset, opr, true)) is_hinted = true;
        // The slide only nears the new places; without one the line has not been drawn at all.
        UpdateSingleRowOrColumnPosition(move.mIndex, move.mDir, true);
        co_await engine::WaitSeconds(pause);
    }
    // Counts resumed from a file may already stand at the most a solve line holds.
    const auto countOne = [](int& count) { count = std::min(SaturatingAdd(count, 1), shell::kMostCounted); };
    if (is_hinted && opr == MoveOprerationType::Enum_UndoMove) countOne(undosUsed_);
    if (is_hinted && opr == MoveOprerationType::Enum_AddMove) countOne(hintsUsed_);
    // Paid after the playback, whatever started it: in the campaign an undo costs one too.
    if (is_hinted && !IsPracticeMode()) {
        Verotile_UserData::ConsumeOneHint();
        UpdateHintInfo();
    }
    CheckBlockStatus();
    mOprLocked = false;
}

engine::Task GameLogicBase::AnimateSolutionMove(core::Move move, int frames) {
    const float w = mBlockSize.x;
    const play::LineView line(mColumnCount, w, move.mIndex, move.mDir);
    const float perFrame = w * static_cast<float>(move.mOffset) / static_cast<float>(frames);
    for (int f = 1; f <= frames; ++f) {
        const float g = perFrame * static_cast<float>(f);
        const int k = w > 0.0f ? static_cast<int>(std::fabs(g) / w) : 0;
        if (k != mCachedBlockOffset) {
            mCachedBlockOffset = k;
            HideBackupBlockList();
        }
        const play::LineView::Layout layout = line.At(g);
        // The block crossing the edge, shown again beyond the other edge by its backup.
        mCurBackupBlockIndex = HomeAt(line.Cell(layout.crossing));
        engine::GameObject* backup = nullptr;
        if (mCurBackupBlockIndex >= 0 && mCurBackupBlockIndex < static_cast<int>(mBackUpBlockList.size())) {
            backup = mBackUpBlockList[static_cast<std::size_t>(mCurBackupBlockIndex)].get();
        }
        line.Draw(layout, mBlockList, backup);
        co_await engine::NextFrame();
    }
}
