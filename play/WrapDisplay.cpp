// The wrap-around display of a dragged line: the backup blocks and the drop animation.
#include <algorithm>

#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "play/BlockController.h"
#include "play/GameLogicBase.h"
#include "shell/GameConstValue.h"
#include "shell/Preferences.h"

engine::Task GameLogicBase::CreateBackUpBlockList() {
    engine::Log::Info("CreateBackUpBlockList Begin ...");
    const int n = mColumnCount;
    for (std::size_t i = 0; i < mBlockList.size(); ++i) {
        engine::GameObject* block = mBlockList[i].get();
        engine::GameObject* parent = block != nullptr ? block->parent() : mGameAreaImage.get();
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
        if (n > 0 && static_cast<int>(i) % n == n - 1) co_await engine::NextFrame();
    }
    engine::Log::Info("CreateBackUpBlockList Finished ...");
}

void GameLogicBase::HideBackupBlockList() {
    for (const ObjectRef& backup : mBackUpBlockList) {
        if (engine::GameObject* object = backup.get(); object != nullptr && object->activeSelf()) {
            object->SetActive(false);
        }
    }
}

void GameLogicBase::SetGameAreaTouched(bool touched) {
    mTimeBegin = touched ? static_cast<float>(world().time().time()) : 0.0f;
}

engine::Task GameLogicBase::DropSingleRowOrColumn(int index, BlockMoveDirection dir) {
    const int n = mColumnCount;
    const auto count = static_cast<int>(mBlockList.size());
    if (dir != BlockMoveDirection::Enum_None && n > 0 && index >= 0 && index < count) {
        const bool row = dir == BlockMoveDirection::Enum_Horizontal;
        const int first = row ? index / n * n : index % n;
        const int stride = row ? 1 : n;
        engine::Vector2 current;
        if (const engine::GameObject* moved = mBlockList[static_cast<std::size_t>(index)].get()) {
            current = moved->rect().anchoredPosition;
        }
        // No frames at all: the line lands in one step, within this frame.
        const int frames = shell::AnimationFrames(GameConstValue::BlockDropFrames);
        const int steps = std::max(frames, 1);
        const engine::Vector2 step = (GetBlockStandardPositionByListIndex(index) - current) / static_cast<float>(steps);
        for (int frame = 0; frame < steps; ++frame) {
            for (int k = 0; k < n; ++k) {
                const int p = first + k * stride;
                if (p >= count) continue;
                if (engine::GameObject* block = mBlockList[static_cast<std::size_t>(p)].get()) {
                    block->rect().anchoredPosition += step;
                }
            }
            const int backupIndex = BlockController::mCurBackupBlockIndex;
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
