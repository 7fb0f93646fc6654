/*
 * Turns a displacement along one row or column into drawing positions, and into the whole number
 * of places it amounts to. At computes a Layout without touching the scene and Draw then writes it
 * to the objects, so a caller can read the crossing place in between and choose the backup. The
 * board itself is not changed here.
 */
#include "play/LineView.h"

#include <cmath>

#include "core/StandardPosition.h"
#include "shell/GameConstValue.h"

namespace play {

engine::Vector2 LineView::Slot(int k, float along) const {
    engine::Vector2 at = row_ ? core::StandardPosition(n_, w_, k, line_) : core::StandardPosition(n_, w_, line_, k);
    (row_ ? at.x : at.y) += along;
    return at;
}

LineView::Layout LineView::At(float s) const {
    Layout layout;
    // The size limit keeps the writes below within the fixed blocks array. A rejected line has
    // count 0, so Draw moves none of its blocks.
    if (n_ <= 0 || n_ > core::Board::kMaxSize || w_ <= 0.0f) return layout;
    const float half = w_ * GameConstValue::BlockOffsetChangeDeltaToBlockWidth;
    const int k = static_cast<int>(std::floor(std::fabs(s) / w_));
    const int j = k % n_;
    layout.crossing = s > 0.0f ? n_ - 1 - j : j;
    // The part of a block the line has moved past its last whole place.
    float h = s;
    while (h > w_) h -= w_;
    while (h < 0.0f) h += w_;
    // With n 4, w 100 and half 50, s 130 gives k 1, crossing 2 and h 30: that block stands 330
    // from place 0 and its copy at -70, one span lower.
    layout.backup = Slot(h < half ? -1 : n_ - 1, h);

    // A block wraps round once it is half a block past the edge it moves towards.
    const float span = static_cast<float>(n_) * w_;
    const engine::Vector2 edgeSlot = Slot(s > 0.0f ? n_ - 1 : 0);
    const float edge = row_ ? edgeSlot.x : edgeSlot.y;
    layout.count = n_;
    for (int i = 0; i < n_; ++i) {
        engine::Vector2 at = Slot(i, s);
        float& along = row_ ? at.x : at.y;
        if (s > 0.0f) {
            while (along >= edge + half) along -= span;
        } else {
            while (along <= edge - half) along += span;
        }
        layout.blocks[static_cast<std::size_t>(i)] = at;
    }
    return layout;
}

int LineView::SettledOffset(float s) const {
    if (n_ <= 0 || w_ <= 0.0f) return 0;
    const float half = w_ * GameConstValue::BlockOffsetChangeDeltaToBlockWidth;
    const int k = static_cast<int>(std::floor(std::fabs(s) / w_));
    // Turns are dropped after rounding: with n 4, w 100 and half 50, s 370 rounds to 4 places and
    // gives 0.
    const int q = (k + (std::fabs(s) - static_cast<float>(k) * w_ >= half ? 1 : 0)) % n_;
    return s > 0.0f ? q : -q;
}

void LineView::Draw(const Layout& layout, const std::vector<ObjectRef>& blocks, engine::GameObject* backup) const {
    if (backup != nullptr) {
        if (!backup->activeSelf()) backup->SetActive(true);
        backup->rect().anchoredPosition = layout.backup;
    }
    for (int i = 0; i < layout.count; ++i) {
        const auto p = static_cast<std::size_t>(Cell(i));
        if (engine::GameObject* block = p < blocks.size() ? blocks[p].get() : nullptr) {
            block->rect().anchoredPosition = layout.blocks[static_cast<std::size_t>(i)];
        }
    }
}

void LineView::HideCopies(const std::vector<ObjectRef>& backups) {
    for (const ObjectRef& backup : backups) {
        if (engine::GameObject* object = backup.get(); object != nullptr && object->activeSelf()) object->SetActive(false);
    }
}

}  // namespace play
