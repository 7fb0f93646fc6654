#pragma once

#include <array>
#include <vector>

#include "core/BlockMoveDirection.h"
#include "core/Board.h"
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace play {

// One row or column of the board as it is drawn while it slides: where each of its blocks
// and the backup copy of the block crossing the edge stand for a displacement along the
// line, and the whole places the line settles on. The drag, the hint and undo playback
// and the wrap-around display share it.
class LineView {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    // The line through list index `index` of an n×n board of blocks `w` wide; `dir` says
    // whether it is the row (Enum_Horizontal) or the column.
    LineView(int n, float w, int index, core::BlockMoveDirection dir)
        : n_(n), w_(w), row_(dir == core::BlockMoveDirection::Enum_Horizontal), line_(n > 0 ? (row_ ? index / n : index % n) : 0) {}

    bool IsRow() const { return row_; }
    int Size() const { return n_; }
    // The list index of place k of the line, 0 at the left or the bottom.
    int Cell(int k) const { return row_ ? line_ * n_ + k : k * n_ + line_; }
    // The standard position of place k, which may lie off the board, moved `along` on the line's axis.
    engine::Vector2 Slot(int k, float along = 0.0f) const;

    // The line displaced by `s` along its axis.
    struct Layout {
        // By place, each wrapped round past the half-block point; a drag makes one an event.
        std::array<engine::Vector2, core::Board::kMaxSize> blocks{};
        int count = 0;
        int crossing = 0;                     // the place whose block crosses the edge
        engine::Vector2 backup;               // where that block's copy shows at the other edge
    };
    Layout At(float s) const;
    // The whole places a release at `s` commits: the nearest, a turn and more dropped.
    int SettledOffset(float s) const;
    // Draws the layout: the line's blocks of `blocks` (by list index) at their places, and
    // `backup`, when there is one, shown at its place.
    void Draw(const Layout& layout, const std::vector<ObjectRef>& blocks, engine::GameObject* backup) const;
    // Hides every backup copy that shows.
    static void HideCopies(const std::vector<ObjectRef>& backups);

private:
    int n_;
    float w_;
    bool row_;
    int line_;
};

}  // namespace play
