#include "play/KeyboardPlay.h"

#include <array>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "play/BlockPicture.h"
#include "play/GameLogicBase.h"
#include "shell/Game.h"

namespace {

using engine::Key;

// Two keys for one unit step. Exactly one of dx and dy is non-zero, and Steer relies on that to
// tell a row shift from a column shift.
struct Direction {
    Key arrow;
    Key letter;
    int dx;
    int dy;  // rows count upward
};
constexpr std::array<Direction, 4> kDirections{{
    {Key::Left, Key::A, -1, 0},
    {Key::Right, Key::D, 1, 0},
    {Key::Up, Key::W, 0, 1},
    {Key::Down, Key::S, 0, -1},
}};

// The outline lies on its block, inside the board that clips it.
constexpr float kCursorMargin = 1.0f;
// The ring's width in the cursor sprite, in its pixels.
constexpr float kSpriteRing = 14.0f;

// The remainder of a negative value is negative in C++, hence the added n: Wrap(-1, 4) gives -1,
// then 3. n must be above zero.
int Wrap(int value, int n) { return ((value % n) + n) % n; }

}  // namespace

void KeyboardPlay::Start() {
    logic_ = gameObject()->GetComponent<GameLogicBase>();
}

int KeyboardPlay::cursor() const { return shown_ ? BlockIndex() : -1; }

// Searches by object identity, since a block's place in the list changes with the moves; an index
// kept from an earlier frame could name another block.
int KeyboardPlay::BlockIndex() const {
    const GameLogicBase* logic = logic_.get();
    if (logic == nullptr || !block_) return -1;
    for (std::size_t i = 0; i < logic->mBlockList.size(); ++i) {
        if (logic->mBlockList[i].get() == block_.get()) return static_cast<int>(i);
    }
    return -1;
}

void KeyboardPlay::Update() {
    GameLogicBase* logic = logic_.get();
    if (logic == nullptr) return;
    if (shown_ && engine::Input::touchCount() > 0) {
        shown_ = false;
    }
    // Keys typed into a text field are its text.
    const engine::UiSystem* ui = engine::UiSystem::Current();
    if (ui != nullptr && !ui->WantsTextInput() && engine::Input::AnyKeyDownOrRepeat() && BoardReachable()) {
        for (const Direction& d : kDirections) {
            for (const Key key : {d.arrow, d.letter}) {
                // A held arrow walks the cursor on; a shift takes a press of its own.
                if (engine::Input::GetKeyDown(key, engine::kModNone) ||
                    (shown_ && engine::Input::GetKeyRepeat(key, engine::kModNone)))
                    Steer(d.dx, d.dy, false);
                if (engine::Input::GetKeyDown(key, engine::kModShift)) Steer(d.dx, d.dy, true);
            }
        }
        using engine::kModCtrl;
        using engine::kModShift;
        if (engine::Input::GetKeyDown(Key::Z, kModCtrl)) Press(logic->mUndoButton);
        if (engine::Input::GetKeyDown(Key::Z, kModCtrl | kModShift) || engine::Input::GetKeyDown(Key::Y, kModCtrl))
            Press(logic->mRedoButton);
        if (engine::Input::GetKeyDown(Key::H, engine::kModNone)) Press(logic->mHintButton);
        if (engine::Input::GetKeyDown(Key::O, engine::kModNone)) Press(logic->mABC123Button);
    }
    PlaceCursor();
}

void KeyboardPlay::Steer(int dx, int dy, bool shift) {
    GameLogicBase* logic = logic_.get();
    const int n = logic->mColumnCount;
    if (n <= 0 || logic->mBlockList.empty()) return;
    if (!shown_) {
        // The first press only shows where the cursor is.
        ShowCursor();
        return;
    }
    const int at = cursor();
    // The block has left the list, for example after a rebuild. This press goes into finding a new
    // place and neither moves nor shifts.
    if (at < 0) {
        ShowCursor();
        return;
    }
    if (shift) {
        const bool row = dx != 0;
        // The shift is always one block, +1 or -1 along the axis. cell_ and block_ stay as they
        // are, so the cursor travels with the shifted block.
        logic->PlayLineMove(at, row ? core::BlockMoveDirection::Enum_Horizontal : core::BlockMoveDirection::Enum_Verticle,
                            row ? dx : dy);
        return;
    }
    // Column and row wrap separately. With n = 4, right from index 3 gives column 0 of row 0,
    // index 0, and up from index 13 gives row 0 of column 1, index 1.
    cell_ = Wrap(at / n + dy, n) * n + Wrap(at % n + dx, n);
    block_ = logic->mBlockList[static_cast<std::size_t>(cell_)];
}

void KeyboardPlay::ShowCursor() {
    const GameLogicBase* logic = logic_.get();
    const int n = logic->mColumnCount;
    const int count = static_cast<int>(logic->mBlockList.size());
    if (n <= 0 || count == 0) return;
    // The block it was on, else the cell it was at, else the middle of the board.
    if (BlockIndex() < 0) {
        // The range test catches both the initial -1 and a cell left over from a larger board. For
        // n = 4 the middle is 2 * 4 + 2 = 10.
        if (cell_ < 0 || cell_ >= count) cell_ = (n / 2) * n + n / 2;
        block_ = logic->mBlockList[static_cast<std::size_t>(cell_)];
    }
    shown_ = true;
}

// Goes through the button's own onClick, so a shortcut runs the same handlers as a click and obeys
// the same hidden or disabled state.
void KeyboardPlay::Press(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* button = object.get();
    if (button == nullptr || !button->activeInHierarchy()) return;
    auto* face = button->GetComponent<engine::Button>();
    if (face == nullptr || !face->interactable) return;
    face->onClick.Invoke();
}

bool KeyboardPlay::BoardReachable() const {
    const GameLogicBase* logic = logic_.get();
    const engine::GameObject* area = logic->mGameAreaImage.get();
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (area == nullptr || ui == nullptr || !area->activeInHierarchy()) return false;
    // Probes one point, the centre of the board. A hit on the area or a direct child of it, such
    // as a block, means the board is on top; anything else there keeps the keys out.
    const engine::GameObject* hit = ui->Raycast(engine::RectOnScreen(*area).center());
    return hit != nullptr && (hit == area || hit->parent() == area);
}

void KeyboardPlay::PlaceCursor() {
    GameLogicBase* logic = logic_.get();
    engine::GameObject* area = logic->mGameAreaImage.get();
    const int at = cursor();
    const bool visible = shown_ && at >= 0 && area != nullptr;
    engine::GameObject* outline = cursorObject_.get();
    if (!visible) {
        if (outline != nullptr && outline->activeSelf()) outline->SetActive(false);
        return;
    }
    if (outline == nullptr) {
        outline = world().CreateObject("KeyCursor", area);
        auto* image = outline->AddComponent<engine::Image>();
        if (Game* game = Game::Instance(); game != nullptr && game->mMainSpriteAtlas)
            image->sprite = game->mMainSpriteAtlas->GetSprite("key_cursor");
        image->type = engine::Image::Type::Sliced;
        image->raycastTarget = false;
        cursorObject_ = outline;
    }
    if (!outline->activeSelf()) outline->SetActive(true);
    // Over the blocks and their wrap-around copies, which a new level adds after it.
    if (area->GetChild(area->childCount() - 1) != outline) outline->SetSiblingIndex(area->childCount() - 1);
    const float w = logic->mBlockSize.x;
    const float half = static_cast<float>(logic->mColumnCount) * w * 0.5f;
    // It rides with its block while the line slides, and waits at the cell while the block
    // comes round from the other edge.
    engine::Vector2 position = block_->rect().anchoredPosition;
    if (position.x < -half || position.x > half || position.y < -half || position.y > half) {
        position = logic->GetBlockStandardPositionByListIndex(at);
    }
    outline->rect().anchoredPosition = position;
    outline->rect().sizeDelta = {w * kCursorMargin, w * kCursorMargin};
    // A ring as thick as a share of the block keeps clear of the block's mark on every board.
    outline->GetComponent<engine::Image>()->borderScale = w * play::kCursorRing / kSpriteRing;
}
