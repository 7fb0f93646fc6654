// The wrap-around display of a dragged line: the backup blocks and the drop animation.
#include <algorithm>

#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "play/GameLogicBase.h"
#include "play/LineView.h"
#include "shell/GameConstValue.h"
#include "shell/Preferences.h"

// Makes one hidden copy per block and appends it at the block's list index. The copies are later
// looked up by home index, so this must start with an empty backup list while the blocks still
// stand in home order.
engine::Task GameLogicBase::CreateBackUpBlockList() {
    engine::Log::Info("CreateBackUpBlockList Begin ...");
    const int n = mColumnCount;
    for (std::size_t i = 0; i < mBlockList.size(); ++i) {
        engine::GameObject* block = mBlockList[i].get();
        engine::GameObject* parent = block != nullptr ? block->parent() : mGameAreaImage.get();
        // A missing block still gets an object, so the indexes after it stay aligned.
        engine::GameObject* backup = world().CreateObject(block != nullptr ? block->name() : std::to_string(i), parent);
        auto* image = backup->AddComponent<engine::Image>();
        image->raycastTarget = false;  // a picture only: the drag belongs to the real block
        if (block != nullptr) {
            if (const auto* source = block->GetComponent<engine::Image>()) image->sprite = source->sprite;
            backup->rect().sizeDelta = block->rect().sizeDelta;
            backup->rect().localScale = block->rect().localScale;
        }
        backup->rect().anchoredPosition = GetBlockStandardPositionByListIndex(static_cast<int>(i));
        backup->SetActive(false);
        mBackUpBlockList.emplace_back(backup);
        // Spreads the work over frames, one row each: with n 4 it pauses after i 3, 7, 11 and 15.
        if (n > 0 && static_cast<int>(i) % n == n - 1) co_await engine::NextFrame();
    }
    engine::Log::Info("CreateBackUpBlockList Finished ...");
}

void GameLogicBase::HideBackupBlockList() {
    play::LineView::HideCopies(mBackUpBlockList);
}

void GameLogicBase::SetGameAreaTouched(bool touched) {
    mTimeBegin = touched ? static_cast<float>(world().time().time()) : 0.0f;
}

// Slides a displaced line home by adding the same step to its blocks and the copy, so all of them
// must start off their places by the same amount. The epoch and copy index are taken at the start
// because a later move can change both members while this one waits. An unusable direction or
// index skips the slide but still hides the copies and runs the win test.
engine::Task GameLogicBase::DropSingleRowOrColumn(int index, BlockMoveDirection dir) {
    const std::uint32_t epoch = dropEpoch_;
    const int backupIndex = dropCopy_;
    const int n = mColumnCount;
    const auto count = static_cast<int>(mBlockList.size());
    if (dir != BlockMoveDirection::Enum_None && n > 0 && index >= 0 && index < count) {
        const play::LineView line(n, mBlockSize.x, index, dir);
        engine::Vector2 current;
        if (const engine::GameObject* moved = mBlockList[static_cast<std::size_t>(index)].get()) {
            current = moved->rect().anchoredPosition;
        }
        // No frames at all: the line lands in one step, within this frame.
        const int frames = shell::AnimationFrames(GameConstValue::BlockDropFrames);
        const int steps = std::max(frames, 1);
        // The block at index gives the distance for the whole line: 100 to go in 5 steps is 20 a
        // step.
        const engine::Vector2 step = (GetBlockStandardPositionByListIndex(index) - current) / static_cast<float>(steps);
        for (int frame = 0; frame < steps; ++frame) {
            // Settled under it: the line is at its places and the newer drop ends with the win test.
            if (epoch != dropEpoch_) co_return;
            for (int k = 0; k < n; ++k) {
                const int p = line.Cell(k);
                if (p >= count) continue;
                if (engine::GameObject* block = mBlockList[static_cast<std::size_t>(p)].get()) {
                    block->rect().anchoredPosition += step;
                }
            }
            if (backupIndex >= 0 && backupIndex < static_cast<int>(mBackUpBlockList.size())) {
                if (engine::GameObject* backup = mBackUpBlockList[static_cast<std::size_t>(backupIndex)].get()) {
                    backup->rect().anchoredPosition += step;
                }
            }
            if (frames > 0) co_await engine::NextFrame();
        }
    }
    HideBackupBlockList();
    CheckBlockStatus();
    co_await engine::NextFrame();
}

bool GameLogicBase::PlayLineMove(int index, BlockMoveDirection dir, int offset) {
    const int n = mColumnCount;
    if (offset == 0 || n <= 0) return false;
    if (index < 0 || index >= static_cast<int>(mBlockList.size())) return false;
    // A finger on the board owns it until it is lifted.
    if (engine::Input::touchCount() > 0) return false;
    if (mBlockList[static_cast<std::size_t>(index)].get() == nullptr) return false;
    const bool row = dir == BlockMoveDirection::Enum_Horizontal;
    if (locks_.IsLineLocked(mBoard, row, row ? index / n : index % n)) return false;
    // Comes after the other checks, so a move they refuse begins no operation and leaves a line
    // that is still sliding alone.
    if (!TryBeginOperation()) return false;
    SettleLines();
    // Not dragged: the line is drawn one move back and slides all the way.
    Move(index, dir, offset, MoveOprerationType::Enum_AddMove, false);
    // Must follow Move, because it reads the block list and homes in their new order.
    DrawLineBehind(index, dir, offset);
    UpdateSingleRowOrColumnPosition(index, dir, false);
    return true;
}

// A running drop compares its epoch before each step. Without the new number it would go on adding
// steps to blocks that already stand at their places.
void GameLogicBase::SettleLines() {
    ++dropEpoch_;
    UpdateBlockListPositionsNow();
    HideBackupBlockList();
}

// Draws each block, already listed at its new place, offset places back. Nothing is wrapped, so
// one common step brings them all home: with n 4 and offset 1, the block of place 0 starts at slot
// -1 and its copy at slot 3, and they end at 0 and 4.
void GameLogicBase::DrawLineBehind(int index, BlockMoveDirection dir, int offset) {
    const int n = mColumnCount;
    if (n <= 0 || index < 0 || index >= static_cast<int>(mBlockList.size())) return;
    const play::LineView line(n, mBlockSize.x, index, dir);
    const float back = -static_cast<float>(offset) * mBlockSize.x;
    for (int k = 0; k < n; ++k) {
        if (engine::GameObject* block = mBlockList[static_cast<std::size_t>(line.Cell(k))].get()) {
            block->rect().anchoredPosition = line.Slot(k, back);
        }
    }
    // The block that entered at the near edge still shows leaving at the far one.
    const int entered = offset > 0 ? 0 : n - 1;
    const int home = HomeAt(line.Cell(entered));
    // Stored even when out of range: the drop's own range test then skips it, instead of moving
    // the copy of an earlier move.
    dropCopy_ = home;
    if (home < 0 || home >= static_cast<int>(mBackUpBlockList.size())) return;
    if (engine::GameObject* backup = mBackUpBlockList[static_cast<std::size_t>(home)].get()) {
        // The second modulo is needed because % keeps the sign: (0 - 1) % 4 is -1, which becomes
        // 3.
        backup->rect().anchoredPosition = line.Slot(((entered - offset) % n + n) % n);  // where it was before the move
        backup->SetActive(true);
    }
}
