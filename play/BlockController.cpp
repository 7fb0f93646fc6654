/*
 * Turns presses and drags on one block into shifts of its row or column. A press opens an
 * operation and stores the starting point; each drag settles the axis if it is still undecided,
 * displaces the line and refreshes mBlockOffset; the release passes that offset to
 * GameLogicBase::ReleaseLine. A refused press leaves mIsMouseDown false, which makes the drag and
 * release handlers ignore what follows. Pointer positions are converted to the game area's units
 * before they are compared with block positions.
 */
#include "play/BlockController.h"

#include <cmath>
#include <numbers>

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectLayout.h"
#include "play/GameLogicBase.h"
#include "play/LineView.h"
#include "shell/GameConstValue.h"

namespace {

using Dir = core::BlockMoveDirection;

// Rows within 30° of the x axis, columns within 30° of the y axis; between, undecided.
Dir ClassifyAngle(engine::Vector2 v) {
    // Taking |y| folds the angle into 0 to 180 degrees, so up and down count alike. (-10, 1) gives
    // about 174 and is horizontal; (10, 10) gives 45 and stays undecided.
    const float a = std::atan2(std::fabs(v.y), v.x) * 180.0f / std::numbers::pi_v<float>;
    if (a <= 30.0f || a >= 150.0f) return Dir::Enum_Horizontal;
    if (a >= 60.0f && a <= 120.0f) return Dir::Enum_Verticle;
    return Dir::Enum_None;
}

engine::GameObject* At(const std::vector<GameLogicBase::ObjectRef>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

}  // namespace

void BlockController::Start() {
    if (engine::GameObject* camera = world().Find(GameLogicBase::kMainCameraName)) {
        mGameLogicBase = camera->GetComponent<GameLogicBase>();
    }
    mRectTransform = gameObject();
    mMoveDirection = BlockMoveDirection::Enum_None;
    mIsLocked = false;
    mIsMouseDown = false;
}

int BlockController::GetIndexOfBlock() const {
    const GameLogicBase* logic = mGameLogicBase.get();
    if (logic == nullptr) return -1;
    // Searched by identity on each call instead of being cached: FollowQuickTurn asks again after
    // a Move to learn the block's new place.
    for (std::size_t i = 0; i < logic->mBlockList.size(); ++i) {
        if (logic->mBlockList[i].get() == gameObject()) return static_cast<int>(i);
    }
    return -1;
}

// Into the units the blocks are placed in, the game area's own: the board may be drawn
// larger than the canvas units.
engine::Vector2 BlockController::GetStandardScreenPosFromScreenPos(engine::Vector2 screen_pos) const {
    const engine::GameObject* area = gameObject()->parent();
    return area != nullptr ? engine::ScreenToLocal(*area, screen_pos) : screen_pos;
}

engine::Vector2 BlockController::GetDeltaInStandardScreenFromScreenDelta(engine::Vector2 screen_delta) const {
    // Subtracting the converted screen origin cancels the constant part of the conversion and
    // leaves its scale. If a position x became x * 0.5 - 100, a delta of 40 would give -80 -
    // (-100) = 20.
    return GetStandardScreenPosFromScreenPos(screen_delta) - GetStandardScreenPosFromScreenPos({0.0f, 0.0f});
}

void BlockController::Lock(bool is_locked) {
    mIsLocked = is_locked;
    // The board keeps the locks of its lines, which a shift without a drag checks too.
    if (GameLogicBase* logic = mGameLogicBase.get()) logic->Locks().Set(logic->HomeAt(GetIndexOfBlock()), is_locked);
    if (auto* image = gameObject()->GetComponent<engine::Image>()) {
        image->color = is_locked ? engine::Color{kLockedShade, kLockedShade, kLockedShade, 1.0f} : engine::Color::White();
    }
}

bool BlockController::IsLineLocked(bool is_row, int line) const {
    GameLogicBase* logic = mGameLogicBase.get();
    // Without a board nothing counts as locked.
    return logic != nullptr && logic->Locks().IsLineLocked(logic->mBoard, is_row, line);
}

void BlockController::HideBackupBlockSingleRowOrColumn(bool is_row) const {
    const GameLogicBase* logic = mGameLogicBase.get();
    if (logic == nullptr || logic->mColumnCount <= 0) return;
    const int n = logic->mColumnCount;
    // The first cell of the line and the step between its cells. For n = 4 and index 6 the row
    // starts at 4 with step 1 (4, 5, 6, 7) and the column at 2 with step 4 (2, 6, 10, 14).
    const int first = is_row ? mCurBlockIndex / n * n : mCurBlockIndex % n;
    const int stride = is_row ? 1 : n;
    for (int i = 0; i < n; ++i) {
        const int home = logic->HomeAt(first + i * stride);
        // Copies are indexed by home, not by present cell. The one now crossing the edge is left
        // alone, so mCurBackupBlockIndex must be up to date before this call.
        if (home == mCurBackupBlockIndex) continue;
        if (engine::GameObject* backup = At(logic->mBackUpBlockList, home); backup != nullptr && backup->activeSelf()) {
            backup->SetActive(false);
        }
    }
}

void BlockController::OnPointerDown(const engine::PointerEventData& /*data*/) {
    // Cleared before the checks, so that a refused press cannot leave an earlier true value
    // behind.
    mIsMouseDown = false;
    GameLogicBase* logic = mGameLogicBase.get();
    // TryBeginOperation is tested last, so a locked block does not open an operation.
    if (logic == nullptr || mIsLocked || !logic->TryBeginOperation()) return;
    mIsMouseDown = true;
    mMouseDownPosInStandardScreen = GetStandardScreenPosFromScreenPos(engine::Input::mousePosition());
    mBlockInitialPosInStandardScreen = gameObject()->rect().anchoredPosition;
    mMoveDirection = BlockMoveDirection::Enum_None;
    mCurBlockIndex = GetIndexOfBlock();
    mBlockOffset = 0;
    mLastSavedBlockOffset = 0;
}

void BlockController::OnDrag(const engine::PointerEventData& data) {
    GameLogicBase* logic = mGameLogicBase.get();
    if (logic == nullptr || !logic->IsOperationOpen() || mIsLocked || !mIsMouseDown) return;
    const int n = logic->mColumnCount;
    // Both values are divisors further on: n for the line number here, the block width in
    // ShowLineAt.
    if (n <= 0 || logic->mBlockSize.x <= 0.0f) return;
    const engine::Vector2 d = GetDeltaInStandardScreenFromScreenDelta(data.delta);
    const engine::Vector2 p = GetStandardScreenPosFromScreenPos(data.position);
    // Runs before the axis is read, so that a turn made by this event already decides which line
    // is drawn below.
    FollowQuickTurn(*logic, d, p);
    if (mBlockDir == Dir::Enum_None) {
        const engine::Vector2 from = p - mMouseDownPosInStandardScreen;
        // Shorter travel from the press point leaves the axis open, so a slight tremble does not
        // pick a line.
        if (from.Length() < logic->mScreenSize.x * GameConstValue::BlockStartMoveDeltaToScreenWidth) return;
        mBlockDir = ClassifyAngle(from);
        // A diagonal pull decides nothing; the next drag event tries again with the whole path
        // from the press point.
        if (mBlockDir == Dir::Enum_None) return;
    }
    const bool row = mBlockDir == Dir::Enum_Horizontal;
    // Returning before ShowLineAt leaves both the drawn line and mBlockOffset as they are.
    if (IsLineLocked(row, row ? mCurBlockIndex / n : mCurBlockIndex % n)) return;
    // Measured from the reference point instead of summed over events, so rounding does not build
    // up and going back to the start gives 0.
    const float s = row ? p.x - mMouseDownPosInStandardScreen.x : p.y - mMouseDownPosInStandardScreen.y;
    ShowLineAt(*logic, s);
}

void BlockController::FollowQuickTurn(GameLogicBase& logic, engine::Vector2 d, engine::Vector2 p) {
    const float screenWidth = logic.mScreenSize.x;
    // The delta covers a single drag event, so this is a test of speed; slow movement across the
    // axis does not turn the drag.
    if (d.Length() < screenWidth * GameConstValue::FastDragDeltaToScreenWidth) return;
    const Dir b = ClassifyAngle(d);
    if (b == Dir::Enum_None || mBlockDir == Dir::Enum_None || mBlockDir == b) return;
    engine::Vector2& r = mMouseDownPosInStandardScreen;
    const float t = b == Dir::Enum_Horizontal ? std::fabs(p.x - r.x) : std::fabs(p.y - r.y);
    if (t < screenWidth * GameConstValue::BlockDirChangeDeltaToScreenWidth) return;
    // The order matters: the old line is committed with its present offset, then the block's index
    // is read again because the move may have changed it, and the line is positioned from that new
    // index.
    logic.Move(mCurBlockIndex, mBlockDir, mBlockOffset, MoveOprerationType::Enum_AddMove, true);
    mCurBlockIndex = GetIndexOfBlock();
    logic.UpdateSingleRowOrColumnPosition(mCurBlockIndex, mBlockDir, true);
    // The coordinate along the axis being left restarts at the pointer. The one along the new axis
    // is kept, so the crossing line starts with the travel already made that way, and a later turn
    // back is measured from here.
    if (b == Dir::Enum_Verticle) {
        r.x = p.x;
    } else {
        r.y = p.y;
    }
    mBlockDir = b;
    mBlockOffset = 0;
    mLastSavedBlockOffset = 0;
}

void BlockController::ShowLineAt(GameLogicBase& logic, float s) {
    const bool row = mBlockDir == Dir::Enum_Horizontal;
    const play::LineView line(logic.mColumnCount, logic.mBlockSize.x, mCurBlockIndex, mBlockDir);
    // Whole blocks travelled, without sign: a width of 100 and s = -250 give 2.
    const int k = static_cast<int>(std::floor(std::fabs(s) / logic.mBlockSize.x));
    if (k != mLastSavedBlockOffset) {
        mLastSavedBlockOffset = k;
        // A new count means that another block crosses the edge, so the copies are hidden before
        // the right one is drawn. Going from s = 50 to s = -50 keeps the count at 0; the line-wide
        // hiding below covers that case.
        play::LineView::HideCopies(logic.mBackUpBlockList);
    }
    const play::LineView::Layout layout = line.At(s);
    mCurBackupBlockIndex = logic.HomeAt(line.Cell(layout.crossing));
    HideBackupBlockSingleRowOrColumn(row);
    line.Draw(layout, logic.mBlockList, At(logic.mBackUpBlockList, mCurBackupBlockIndex));
    mBlockOffset = line.SettledOffset(s);
}

void BlockController::OnPointerUp(const engine::PointerEventData& /*data*/) {
    GameLogicBase* logic = mGameLogicBase.get();
    if (logic == nullptr || !logic->IsOperationOpen() || mIsLocked || !mIsMouseDown) return;
    // Also reached by a tap that settled no axis, with Enum_None and offset 0. The fields are
    // cleared after the call because they are its arguments.
    logic->ReleaseLine(mCurBlockIndex, mBlockDir, mBlockOffset, mCurBackupBlockIndex);
    mBlockDir = BlockMoveDirection::Enum_None;
    mBlockOffset = 0;
    mLastSavedBlockOffset = 0;
}
