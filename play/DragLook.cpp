/*
 * Lays decoration over the board: a tint and a shadow on the line being dragged, and a separate
 * mark for a block cut by the board's left or bottom edge. On each update Prepare makes the
 * overlays or brings them back above the blocks, then the line and the mark are placed from the
 * current state of the blocks. The placing methods use the overlays unchecked, so Prepare must
 * have succeeded first. Board and drag state are read here, not changed.
 */
#include "play/DragLook.h"

#include <algorithm>
#include <cmath>

#include "engine/base/ParseNumber.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "play/BlockController.h"
#include "play/BlockPicture.h"
#include "play/GameLogicBase.h"
#include "play/LineView.h"
#include "shell/Game.h"

namespace {

using Dir = core::BlockMoveDirection;

// Light enough that the picture and its marks read through it.
constexpr engine::Color kLiftTint{1.0f, 1.0f, 1.0f, 0.14f};
constexpr engine::Color kLiftShadow{0.0f, 0.0f, 0.0f, 0.32f};
constexpr float kShadowDepth = 0.07f;  // of a block
// The baked marks are blended 70 % into the picture; the badge's own alpha brings this near it.
constexpr engine::Color kMarkColour{1.0f, 1.0f, 1.0f, 0.8f};
// Less than this past an edge is a block at its place, not one cut by it.
constexpr float kEdgeSlack = 0.5f;

// The overlay starts hidden, so nothing appears before it has been given a place and size.
engine::GameObject* Overlay(engine::World& world, const char* name, engine::GameObject* parent,
                            engine::Color colour) {
    engine::GameObject* object = world.CreateObject(name, parent);
    auto* image = object->AddComponent<engine::Image>();
    image->color = colour;
    image->raycastTarget = false;  // the drag belongs to the blocks under it
    object->SetActive(false);
    return object;
}

void Show(engine::GameObject& object, bool shown) {
    // Skips the call when the state already fits, as this runs on every update.
    if (object.activeSelf() != shown) object.SetActive(shown);
}

// The object must have a parent. The index is its place among the siblings, by which Prepare tells
// what lies over what.
std::size_t SiblingIndex(const engine::GameObject& object) {
    const auto& siblings = object.parent()->children();
    const auto at =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == &object; });
    return static_cast<std::size_t>(at - siblings.begin());
}

}  // namespace

void DragLook::Start() {
    logic_ = gameObject()->GetComponent<GameLogicBase>();
}

bool DragLook::Prepare(engine::GameObject& area) {
    if (!root_) {
        // The overlays are children of this one object, so moving it in the sibling order moves
        // all three.
        engine::GameObject* root = world().CreateObject("DragLook", &area);
        root_ = root;
        tint_ = Overlay(world(), "Lift", root, kLiftTint);
        shadow_ = Overlay(world(), "Shadow", root, kLiftShadow);
        mark_ = Overlay(world(), "EdgeMark", root, kMarkColour);
    }
    engine::GameObject* root = root_.get();
    if (root == nullptr) return false;
    // A new level's blocks come after it; it goes back over them (the keyboard cursor then
    // moves over it in turn).
    const GameLogicBase& logic = *logic_;
    const std::size_t at = SiblingIndex(*root);
    for (const auto* list : {&logic.mBlockList, &logic.mBackUpBlockList}) {
        const engine::GameObject* last = list->empty() ? nullptr : list->back().get();
        // Sibling indexes compare only under the same parent, hence the parent test. The last
        // object of each list stands for the whole list, and one move to the end puts the overlays
        // above both.
        if (last != nullptr && last->parent() == &area && SiblingIndex(*last) > at) {
            root->SetSiblingIndex(area.childCount() - 1);
            break;
        }
    }
    return true;
}

void DragLook::Update() {
    GameLogicBase* logic = logic_.get();
    engine::GameObject* area = logic != nullptr ? logic->mGameAreaImage.get() : nullptr;
    // Without a board or its area there is nothing to lay over, and logic_ is dereferenced freely
    // after this point.
    if (area == nullptr || !Prepare(*area)) return;
    PlaceLift(DraggedLine());
    PlaceEdgeMark();
}

const BlockController* DragLook::DraggedLine() const {
    const GameLogicBase& logic = *logic_;
    // An axis left over in a block does not count as a drag when no touch is down or no operation
    // is open.
    if (engine::Input::touchCount() == 0 || !logic.IsOperationOpen()) return nullptr;
    const int n = logic.mColumnCount;
    for (const auto& block : logic.mBlockList) {
        const auto* drag = block ? block->GetComponent<BlockController>() : nullptr;
        // A release clears the axis, so only the drag under way has one.
        if (drag == nullptr || !drag->mIsMouseDown || drag->mBlockDir == Dir::Enum_None || n <= 0) continue;
        const int index = drag->mCurBlockIndex;
        const bool row = drag->mBlockDir == Dir::Enum_Horizontal;
        // BlockController does not displace a locked line, so it gets no lift either.
        if (row ? drag->IsRowLocked(index / n) : drag->IsColumnLocked(index % n)) return nullptr;
        return drag;
    }
    return nullptr;
}

void DragLook::PlaceLift(const BlockController* dragged) {
    lifted_ = dragged != nullptr;
    Show(*tint_, lifted_);
    Show(*shadow_, lifted_);
    if (!lifted_) return;
    const GameLogicBase& logic = *logic_;
    const int n = logic.mColumnCount;
    const float w = logic.mBlockSize.x;
    const play::LineView line(n, w, dragged->mCurBlockIndex, dragged->mBlockDir);
    // The midpoint of the first and last slots is the middle of the line for odd and even n alike.
    const engine::Vector2 centre = (line.Slot(0) + line.Slot(n - 1)) * 0.5f;
    const float length = static_cast<float>(n) * w;
    const float depth = w * kShadowDepth;
    // Lit from the top left: the shadow falls below a row and right of a column.
    tint_->rect().anchoredPosition = centre;
    tint_->rect().sizeDelta = line.IsRow() ? engine::Vector2{length, w} : engine::Vector2{w, length};
    // Half of both widths puts the shadow edge to edge with the line: with w = 100 and a depth of
    // 7 the centres are 53.5 apart, so the shadow starts 50 from the line's centre.
    shadow_->rect().anchoredPosition = centre + (line.IsRow() ? engine::Vector2{0.0f, -(w + depth) * 0.5f}
                                                              : engine::Vector2{(w + depth) * 0.5f, 0.0f});
    shadow_->rect().sizeDelta =
        line.IsRow() ? engine::Vector2{length, depth} : engine::Vector2{depth, length};
}

void DragLook::PlaceEdgeMark() {
    const GameLogicBase& logic = *logic_;
    const int n = logic.mColumnCount;
    const float w = logic.mBlockSize.x;
    Game* game = Game::Instance();
    const auto& marked = logic.mImageTextureWithABC123;
    // Stays 0 without the unmarked picture, which turns the search below off and hides the mark.
    const int b =
        logic.mImageTextureWithoutABC123 ? play::BlockPixelSize(*logic.mImageTextureWithoutABC123, n) : 0;
    const engine::GameObject* cut = nullptr;
    bool acrossLeft = false;
    if (n > 0 && w > 0.0f && b > 0 && marked && game != nullptr && game->mABCSpriteAtlas) {
        // Positions are measured from the centre of a square board, so one value serves as left
        // and bottom edge: -200 for n = 4 and w = 100.
        const float edge = -static_cast<float>(n) * w * 0.5f;
        const auto cutBy = [&](float centre) {
            // True when the block reaches past the edge on both sides by more than the slack. With
            // the edge at -200 and w = 100, a centre of -210 spans -260 to -160 and is cut; -150
            // begins exactly at the edge and is not.
            return centre - w * 0.5f < edge - kEdgeSlack && centre + w * 0.5f > edge + kEdgeSlack;
        };
        // Both lists are searched, because either the block itself or its copy can be the piece
        // lying across the edge.
        for (const auto* list : {&logic.mBlockList, &logic.mBackUpBlockList}) {
            for (const auto& piece : *list) {
                const engine::GameObject* object = piece.get();
                if (object == nullptr || !object->activeSelf()) continue;
                const auto* image = object->GetComponent<engine::Image>();
                // Only a block drawn with its mark (the overlay on) has one to show.
                if (image == nullptr || !image->sprite || image->sprite->texture() != marked) continue;
                const engine::Vector2 at = object->rect().anchoredPosition;
                // Only the left and bottom edges matter: the mark sits in the block's lower-left
                // corner, so these are the edges that cut into it first.
                if (cutBy(at.x) || cutBy(at.y)) {
                    cut = object;
                    acrossLeft = cutBy(at.x);
                    break;
                }
            }
            if (cut != nullptr) break;
        }
    }
    int home = -1;
    if (cut != nullptr) {
        // The object's name is read as its home index. A name that is no number, or lies outside
        // the board, leaves home at -1 and hides the mark.
        if (const auto parsed = engine::ParseInt<int>(cut->name()); parsed && *parsed >= 0 && *parsed < n * n)
            home = *parsed;
    }
    engine::GameObject* mark = mark_.get();
    if (home < 0) {
        markHome_ = -1;
        Show(*mark, false);
        return;
    }
    auto* image = mark->GetComponent<engine::Image>();
    // The atlas is asked again only when the block changes or no sprite is set. Home 6 on a board
    // of 4 is column 2, row 1, so the mark is "C2".
    if (home != markHome_ || !image->sprite)
        image->sprite = game->mABCSpriteAtlas->GetSprite(play::MarkName(home % n, home / n));
    markHome_ = home;
    if (!image->sprite) {
        Show(*mark, false);
        return;
    }
    // The mark as the picture has it, in canvas units.
    const float unit = w / static_cast<float>(b);
    const engine::Rect& rect = image->sprite->rect();
    // Uses the same sizing function as the marks drawn into the picture, with the same block side,
    // so both come out equally large.
    const engine::Vector2Int pixels = play::MarkSize(n, b, static_cast<int>(std::lround(rect.width)),
                                                     static_cast<int>(std::lround(rect.height)));
    const engine::Vector2 size{static_cast<float>(pixels.x) * unit, static_cast<float>(pixels.y) * unit};
    // Column 0 adds nothing to the origin, which leaves the inset alone.
    const float inset = static_cast<float>(play::MarkOrigin(0, 0, b).x) * unit;
    // On the part inside the board; pushed out with the block when that part is too small.
    const float edge = -static_cast<float>(n) * w * 0.5f;
    const engine::Vector2 centre = cut->rect().anchoredPosition;
    const auto along = [&](float pieceCentre, float extent) {
        const float low = pieceCentre - w * 0.5f;
        // The first term keeps the mark inside the board, the second inside its block. With edge
        // -200, w = 100, inset 8 and extent 25, a centre of -180 starts the mark at -192; at -230
        // the block's far side allows only -213, so the mark slides out with it.
        const float start = std::min(std::max(low, edge) + inset, low + w - inset - extent);
        return start + extent * 0.5f;
    };
    // The lower-left corner of the mark at its usual place in the block, used for the axis that
    // the edge does not cut.
    const engine::Vector2 corner =
        centre - engine::Vector2{w * 0.5f, w * 0.5f} + engine::Vector2{inset, inset};
    mark->rect().sizeDelta = size;
    // Only the coordinate across the cut edge is adjusted; the other one matches the mark in the
    // picture.
    mark->rect().anchoredPosition = acrossLeft
                                        ? engine::Vector2{along(centre.x, size.x), corner.y + size.y * 0.5f}
                                        : engine::Vector2{corner.x + size.x * 0.5f, along(centre.y, size.y)};
    Show(*mark, true);
}
