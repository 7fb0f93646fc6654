/*
 * Restores a board whose misplaced blocks share one row and one column by packing just those 2n−1
 * cells into an integer and searching from both ends. ShortestFrame checks that the other cells
 * are home, renumbers the frame from the crossing, then deepens from the board until a leaf is in
 * the table for that side. From there it walks down the stored distances, so the path is the
 * searched moves followed by the table's. The tables are shared between calls.
 */
#include "solver/FrameSearch.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <vector>

namespace solver {

namespace {

using Frame = std::uint64_t;  // four bits a cell of the frame: the frame cell its block belongs in

// Frame cells: 0..n−1 along the row from the crossing, then n..2n−2 up the column from
// above the crossing; so the same table serves every row and column.
struct FrameMoves {
    // The side, at most 7 here, so the 13 cells take 52 of the 64 bits.
    int n;

    int Get(Frame f, int k) const { return static_cast<int>(f >> (4 * k) & 0xf); }
    int ColumnCell(int i) const { return i == 0 ? 0 : n - 1 + i; }

    // Reads from `f` while writing `out`, so no source cell is overwritten before its use. With n
    // = 5, a row offset of 1 gives cell 0 the block of cell 4, a column offset of 1 that of cell
    // 8.
    Frame Moved(Frame f, bool row, int offset) const {
        Frame out = f;
        for (int i = 0; i < n; ++i) {
            const int to = row ? i : ColumnCell(i);
            const int from = row ? (i - offset + n) % n : ColumnCell((i - offset + n) % n);
            out = (out & ~(Frame{0xf} << (4 * to))) | static_cast<Frame>(Get(f, from)) << (4 * to);
        }
        return out;
    }

    Frame Whole() const {
        Frame f = 0;
        for (int k = 0; k < 2 * n - 1; ++k) f |= static_cast<Frame>(k) << (4 * k);
        return f;
    }
};

// Every frame within `reach` moves of whole, sorted, with its distance.
struct FrameTable {
    int reach = 0;
    std::vector<Frame> frames;
    std::vector<std::uint8_t> distance;

    // Grows level by level from the whole frame. Offset n − `offset` on the same line undoes a
    // move, so the distance from whole is also the distance to it.
    explicit FrameTable(int n) : reach(n <= 6 ? 6 : 7) {
        const FrameMoves moves{n};
        std::vector<Frame> seen{moves.Whole()}, level = seen;
        std::vector<std::pair<Frame, std::uint8_t>> all{{moves.Whole(), 0}};
        for (int d = 1; d <= reach; ++d) {
            std::vector<Frame> next;
            for (const Frame f : level)
                for (const bool row : {true, false})
                    for (int offset = 1; offset < n; ++offset) next.push_back(moves.Moved(f, row, offset));
            std::sort(next.begin(), next.end());
            next.erase(std::unique(next.begin(), next.end()), next.end());
            std::vector<Frame> fresh;
            // Keeps only frames not met at a smaller distance; both inputs must be sorted, hence
            // the merge below.
            std::set_difference(next.begin(), next.end(), seen.begin(), seen.end(), std::back_inserter(fresh));
            for (const Frame f : fresh) all.emplace_back(f, static_cast<std::uint8_t>(d));
            std::vector<Frame> merged;
            std::merge(seen.begin(), seen.end(), fresh.begin(), fresh.end(), std::back_inserter(merged));
            seen.swap(merged);
            level.swap(fresh);
        }
        std::sort(all.begin(), all.end());
        for (const auto& [f, d] : all) {
            frames.push_back(f);
            distance.push_back(d);
        }
    }

    int Distance(Frame f) const {
        const auto it = std::lower_bound(frames.begin(), frames.end(), f);
        return it != frames.end() && *it == f ? distance[static_cast<std::size_t>(it - frames.begin())] : -1;
    }
};

const FrameTable& TableFor(int n) {
    static std::mutex lock;
    static std::array<std::unique_ptr<FrameTable>, kFrameSearchMax + 1> tables;
    // Held during the build, so a second caller waits instead of building its own. An entry is
    // never replaced, so the reference stays valid.
    const std::lock_guard guard(lock);
    auto& table = tables[static_cast<std::size_t>(n)];
    if (!table) table = std::make_unique<FrameTable>(n);
    return *table;
}

}  // namespace

std::optional<MoveList> ShortestFrame(const core::Board& board, int row, int column, std::int64_t& nodes) {
    const int n = board.mSize;
    if (n < kFrameSearchMin || n > kFrameSearchMax) return std::nullopt;
    const FrameMoves moves{n};
    // With n = 5, row 1 and column 2, k = 4 is board cell 6 and k = 5 is cell 12.
    const auto cell = [&](int k) {
        return k < n ? row * n + (column + k) % n : (row + k - n + 1) % n * n + column;
    };
    std::vector<int> local(board.mCells.size(), -1);
    for (int k = 0; k < 2 * n - 1; ++k) local[static_cast<std::size_t>(cell(k))] = k;
    for (std::size_t p = 0; p < board.mCells.size(); ++p)
        if (local[p] < 0 && board.mCells[p] != static_cast<int>(p)) return std::nullopt;
    Frame root = 0;
    for (int k = 0; k < 2 * n - 1; ++k) {
        const int home = local[static_cast<std::size_t>(board.mCells[static_cast<std::size_t>(cell(k))])];
        if (home < 0) return std::nullopt;
        root |= static_cast<Frame>(home) << (4 * k);
    }
    const FrameTable& table = TableFor(n);
    const auto line_move = [&](bool is_row, int offset) {
        return is_row ? LineMove(n, row, offset) : LineMove(n, n + column, offset);
    };

    struct Node {
        Frame frame;
        bool row;    // the line of the move being tried below it
        int offset;  // 0 before the first
    };
    MoveList path;
    Frame leaf = root;
    bool found = table.Distance(root) >= 0;
    // The first round that hits gives the shortest path: with reach 6 and a frame 8 moves away,
    // leaves of round 1 are at least 7 away and miss, while round 2 finds one at 6. A root already
    // in the table costs no nodes.
    for (int limit = 1; !found; ++limit) {
        // Moves of one line in a row merge, so the lines take turns; both start.
        std::vector<Node> stack{{root, true, 0}, {root, false, 0}};
        std::vector<int> depth_of{0, 0};
        path.clear();
        while (!stack.empty() && !found) {
            Node& node = stack.back();
            const auto depth = static_cast<std::size_t>(depth_of.back());
            path.resize(depth);
            if (++node.offset == n) {
                stack.pop_back();
                depth_of.pop_back();
                continue;
            }
            // This also ends the search for a frame that no moves restore, since no round would
            // hit.
            if (nodes-- <= 0) return std::nullopt;
            const Frame child = moves.Moved(node.frame, node.row, node.offset);
            path.push_back(line_move(node.row, node.offset));
            if (static_cast<int>(depth) + 1 < limit) {
                // The push may move the stack's storage, so `node` must not be used after it.
                stack.push_back({child, !node.row, 0});
                depth_of.push_back(static_cast<int>(depth) + 1);
            } else if (table.Distance(child) >= 0) {
                leaf = child;
                found = true;
            }
        }
    }
    // Then down the table one move at a time.
    for (int d = table.Distance(leaf); d > 0; --d)
        for (int k = 0; k < 2 * (n - 1); ++k) {
            const bool is_row = k < n - 1;
            const int offset = k % (n - 1) + 1;
            const Frame next = moves.Moved(leaf, is_row, offset);
            // A frame at d > 0 has a neighbour at d − 1. Without the break below, the scan would
            // go on from the new `leaf` and could add a move that gets no nearer.
            if (table.Distance(next) != d - 1) continue;
            path.push_back(line_move(is_row, offset));
            leaf = next;
            break;
        }
    return path;
}

}  // namespace solver
