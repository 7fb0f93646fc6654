#pragma once

#include <cstdint>

#include "core/BlockMoveDirection.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

class GameLogicBase;

// The pointer handler of one block: decides the axis of a drag, makes its line follow
// the finger with the wrap-around display, and commits the nearest whole-block offset
// as a move on release.
class BlockController : public engine::Component,
                        public engine::IDragHandler,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    using BlockMoveDirection = core::BlockMoveDirection;

    // Tint of a locked block.
    static constexpr float kLockedShade = 0.1796875f;

    void OnDrag(const engine::PointerEventData& data) override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

    // This block's list index in the board, -1 when absent.
    int GetIndexOfBlock() const;
    engine::Vector2 GetStandardScreenPosFromScreenPos(engine::Vector2 screen_pos) const;
    engine::Vector2 GetDeltaInStandardScreenFromScreenDelta(engine::Vector2 screen_delta) const;
    void Lock(bool is_locked);
    bool IsRowLocked(int row) const { return IsLineLocked(true, row); }
    bool IsColumnLocked(int col) const { return IsLineLocked(false, col); }
    void HideBackupBlockSingleRowOrColumn(bool is_row) const;

private:
    // A line is locked when any block now in it is.
    bool IsLineLocked(bool is_row, int line) const;
    // A quick swipe across the dragged line's axis: the line is committed where it is and
    // the crossing line follows the finger from here.
    void FollowQuickTurn(GameLogicBase& logic, engine::Vector2 delta, engine::Vector2 at);
    // The dragged line displaced by `s`, the crossing block's copy at the other edge, and
    // the offset a release now commits.
    void ShowLineAt(GameLogicBase& logic, float s);

    engine::Ref<GameLogicBase> mGameLogicBase;
    engine::GameObject* mRectTransform = nullptr;  // own object: its rectangle

public:
    bool mIsLocked = false;
    bool mIsMouseDown = false;
    engine::Vector2 mMouseDownPosInStandardScreen;
    engine::Vector2 mBlockInitialPosInStandardScreen;
    BlockMoveDirection mMoveDirection = BlockMoveDirection::Enum_None;
    std::int32_t mCurBlockIndex = 0;
    BlockMoveDirection mBlockDir = BlockMoveDirection::Enum_None;
    std::int32_t mBlockOffset = 0;
    std::int32_t mLastSavedBlockOffset = 0;
    // Shared by every block: only one drag runs at a time.
    static inline std::int32_t mCurBackupBlockIndex = 0;

protected:
    void Start() override;
};
