// Solution playback, shared by hints and undo: each line move slides over a number of
// frames with the wrap-around display, then goes through Move.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/io/Log.h"
#include "play/GameLogicBase.h"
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
    const int n = mColumnCount;
    const float w = mBlockSize.x;
    const float W = static_cast<float>(n) * w;
    const float h = GameConstValue::BlockOffsetChangeDeltaToBlockWidth;
    const bool row = move.mDir == BlockMoveDirection::Enum_Horizontal;
    const int amount = move.mOffset;
    const engine::Vector2Int cell{move.mIndex % n, move.mIndex / n};
    // The line's cells in order along the axis, and the axis coordinate of a position.
    const int first = row ? cell.y * n : cell.x;
    const int stride = row ? 1 : n;
    const auto axis = [row](engine::Vector2& v) -> float& { return row ? v.x : v.y; };
    const auto standard = [&](int k) {
        return row ? GetBlockStandardPosition(k, cell.y, false) : GetBlockStandardPosition(cell.x, k, false);
    };
    engine::Vector2 low = standard(0);
    engine::Vector2 high = standard(n - 1);
    const float lowBound = axis(low) - h * w;
    const float highBound = axis(high) + h * w;
    const float perFrame = w * static_cast<float>(amount) / static_cast<float>(frames);
    const auto blockAt = [&](int k) -> engine::GameObject* {
        const auto p = static_cast<std::size_t>(first + k * stride);
        return p < mBlockList.size() ? mBlockList[p].get() : nullptr;
    };

    for (int f = 1; f <= frames; ++f) {
        const float g = perFrame * static_cast<float>(f);
        const int k = w > 0.0f ? static_cast<int>(std::fabs(g) / w) : 0;
        if (k != mCachedBlockOffset) {
            mCachedBlockOffset = k;
            HideBackupBlockList();
        }
        // The block crossing the edge, shown again beyond the other edge by its backup.
        const int j = k % n;
        engine::GameObject* backup = nullptr;
        if (blockAt(g > 0.0f ? n - 1 - j : j) != nullptr) {
            mCurBackupBlockIndex = HomeAt(first + (g > 0.0f ? n - 1 - j : j) * stride);
            if (mCurBackupBlockIndex >= 0 && mCurBackupBlockIndex < static_cast<int>(mBackUpBlockList.size())) {
                backup = mBackUpBlockList[static_cast<std::size_t>(mCurBackupBlockIndex)].get();
            }
            if (backup != nullptr && !backup->activeSelf()) backup->SetActive(true);
        }
        for (int c = 0; c < n; ++c) {
            engine::GameObject* block = blockAt(c);
            if (block == nullptr) continue;
            engine::Vector2 position = standard(c);
            float& x = axis(position);
            x += g;
            if (W > 0.0f) {
                if (amount < 1) {
                    while (x <= lowBound) x += W;
                } else {
                    while (x >= highBound) x -= W;
                }
            }
            block->rect().anchoredPosition = position;
        }
        if (backup != nullptr) {
            const int at = mBoard.Find(mCurBackupBlockIndex);
            if (at >= 0) {
                engine::Vector2 position = mBlockList[static_cast<std::size_t>(at)]->rect().anchoredPosition;
                float& b = axis(position);
                b += b > 0.0f ? -W : W;
                backup->rect().anchoredPosition = position;
            }
        }
        co_await engine::NextFrame();
    }
}
