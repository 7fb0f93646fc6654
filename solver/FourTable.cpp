/*
 * Finds a shortest solution of a 4x4 board by meeting in the middle. A breadth-first fill from the
 * whole board stores the distance of each board within kReach moves, with one entry for all images
 * of a board under 128 symmetries. The search tries move sequences from the given board, one move
 * longer per round, until a leaf is in the table, then walks down the stored distances. The table
 * must be built before the search advances. Both keep their position between calls, so the work
 * can be sliced.
 */
#include "solver/FourTable.h"

#include <algorithm>
#include <limits>

namespace solver {

namespace {

constexpr int kCells = 16;
constexpr int kSymmetries = 128;
constexpr std::uint64_t kCellsBelowLast = (std::uint64_t{1} << 60) - 1;

int Nibble(Packed4 board, int p) { return static_cast<int>(board >> (4 * p) & 0xf); }

// Each symmetry as the cell it takes every cell to; images of values alike.
struct Symmetries {
    // For one symmetry the two are inverses. Where the board has v at p, the image has to[g][v] at
    // to[g][p], so a block at home stays at home and a line stays a line. That is why an image has
    // the same distance as its board.
    std::array<std::array<std::uint8_t, kCells>, kSymmetries> to{}, from{};
    // The highest cell of an image comes from one cell of the board, for eight of the
    // symmetries each: by that cell and its value, the least image value there and the
    // symmetries that give it.
    struct Least {
        std::uint8_t value = kCells, count = 0;
        std::array<std::uint8_t, 8> symmetries{};
    };
    std::array<std::array<Least, kCells>, kCells> least{};

    Symmetries() {
        int g = 0;
        for (int flip = 0; flip < 8; ++flip)
            for (int shift = 0; shift < kCells; ++shift, ++g)
                for (int p = 0; p < kCells; ++p) {
                    int r = p / 4, c = p % 4;
                    if (flip & 1) std::swap(r, c);
                    if (flip & 2) r = -r;
                    if (flip & 4) c = -c;
                    // Adding 8 keeps the sums from going negative before the remainder: row 3
                    // flipped is -3, and with no shift (-3 + 8) % 4 gives row 1.
                    const int q = ((r + shift / 4 + 8) % 4) * 4 + (c + shift % 4 + 8) % 4;
                    to[g][p] = static_cast<std::uint8_t>(q);
                    from[g][q] = static_cast<std::uint8_t>(p);
                }
        for (int h = 0; h < kSymmetries; ++h)
            for (int v = 0; v < kCells; ++v) {
                Least& entry = least[from[h][kCells - 1]][static_cast<std::size_t>(v)];
                const std::uint8_t value = to[h][static_cast<std::size_t>(v)];
                if (value < entry.value) entry.value = value, entry.count = 0;
                if (value == entry.value) entry.symmetries[entry.count++] = static_cast<std::uint8_t>(h);
            }
    }
};

const Symmetries& AllSymmetries() {
    static const Symmetries symmetries;
    return symmetries;
}

// After row 2, row 1 is refused, since row 1 then row 2 gives the same board. The same line twice
// is refused, since two shifts of it make one shift or none. At the root previous is -1 and allows
// every line.
bool Ordered(int line, int previous) {
    // Rows commute with rows and columns with columns: take them in one order.
    return line != previous && !(previous >= 0 && (line < 4) == (previous < 4) && line < previous);
}

std::size_t SlotOf(std::uint64_t key) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - FourTable::kSlotBits));
}

}  // namespace

Packed4 Pack4(const core::Board& board) {
    Packed4 packed = 0;
    for (int p = 0; p < kCells; ++p) packed |= static_cast<Packed4>(board.mCells[static_cast<std::size_t>(p)]) << (4 * p);
    return packed;
}

// The offset must be 1 to 3: at 0 the column branch would shift by 64 bits, which is undefined. A
// row 0x3210 moved by 1 becomes 0x2103, the block of column 3 wrapping to column 0.
Packed4 Moved4(Packed4 board, int line, int offset) {
    if (line < 4) {
        const int at = 16 * line;
        const std::uint64_t row = board >> at & 0xffff;
        const std::uint64_t turned = (row << (4 * offset) | row >> (16 - 4 * offset)) & 0xffff;
        return (board & ~(std::uint64_t{0xffff} << at)) | turned << at;
    }
    const std::uint64_t mask = std::uint64_t{0x000f000f000f000f} << (4 * (line - 4));
    const std::uint64_t column = board & mask;
    const int bits = 16 * offset;
    return (board & ~mask) | ((column << bits | column >> (64 - bits)) & mask);
}

// Picks the image that is least as a number. The top cell weighs most, so only symmetries with the
// least value there are kept, and the cells below it thin them out. Images of one board therefore
// share one result.
Packed4 FourTable::Canonical(Packed4 board) {
    const Symmetries& s = AllSymmetries();
    std::array<std::uint8_t, kCells> cells;
    for (int p = 0; p < kCells; ++p) cells[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(Nibble(board, p));
    int least = kCells;
    for (int p = 0; p < kCells; ++p) least = std::min<int>(least, s.least[p][cells[static_cast<std::size_t>(p)]].value);
    std::array<std::uint8_t, kSymmetries> left;
    int count = 0;
    for (int p = 0; p < kCells; ++p)
        if (const auto& entry = s.least[p][cells[static_cast<std::size_t>(p)]]; entry.value == least)
            for (int i = 0; i < entry.count; ++i) left[static_cast<std::size_t>(count++)] = entry.symmetries[static_cast<std::size_t>(i)];
    // The rest compared from the next highest cell down, keeping only the least so far.
    for (int q = kCells - 2; q >= 0 && count > 1; --q) {
        int low = kCells, kept = 0;
        for (int i = 0; i < count; ++i) {
            const auto g = left[static_cast<std::size_t>(i)];
            const int value = s.to[g][cells[s.from[g][static_cast<std::size_t>(q)]]];
            if (value < low) low = value, kept = 0;
            // kept never passes i, so the list can be thinned in place.
            if (value == low) left[static_cast<std::size_t>(kept++)] = g;
        }
        count = kept;
    }
    // Symmetries still tied here agree in every cell, so the first one will do.
    const auto g = left[0];
    Packed4 image = 0;
    for (int p = 0; p < kCells; ++p)
        image |= static_cast<Packed4>(s.to[g][cells[static_cast<std::size_t>(p)]]) << (4 * s.to[g][static_cast<std::size_t>(p)]);
    return image;
}

FourTable& FourTable::Shared() {
    static FourTable table;
    return table;
}

// The last cell is the one value the others leave; its bits hold the distance.
bool FourTable::Insert(Packed4 canonical, int distance) {
    const std::uint64_t key = canonical & kCellsBelowLast;
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & (slots_.size() - 1)) {
        std::uint64_t& entry = slots_[slot];
        // Zero can mark an empty slot because a permutation holds a single 0, so a key of fifteen
        // cells is never 0.
        if (entry == 0) {
            entry = key | static_cast<std::uint64_t>(distance) << 60;
            ++count_;
            return true;
        }
        // The first distance stays: Build inserts level by level, so a board met again cannot be
        // nearer.
        if ((entry & kCellsBelowLast) == key) return false;
    }
}

int FourTable::Distance(Packed4 board) const { return DistanceOfKey(KeyOf(board)); }

std::uint64_t FourTable::KeyOf(Packed4 board) const {
    const std::uint64_t key = Canonical(board) & kCellsBelowLast;
    __builtin_prefetch(&slots_[SlotOf(key)]);
    return key;
}

int FourTable::DistanceOfKey(std::uint64_t key) const {
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & (slots_.size() - 1)) {
        const std::uint64_t entry = slots_[slot];
        if (entry == 0) return kUnknown;
        if ((entry & kCellsBelowLast) == key) return static_cast<int>(entry >> 60);
    }
}

bool FourTable::Build(std::int64_t quota, const std::atomic<bool>* cancel) {
    if (Built()) return true;
    // A caller that waited here while another finished the table finds depth_ at kReach and skips
    // the loop.
    const std::lock_guard lock(build_);
    if (slots_.empty()) {
        slots_.assign(std::size_t{1} << kSlotBits, 0);
        const Packed4 whole = Pack4(core::Board::Solved(4));
        Insert(Canonical(whole), 0);
        frontier_ = {Canonical(whole)};
    }
    for (; depth_ < kReach; ++depth_, at_ = 0) {
        for (; at_ < frontier_.size(); ++at_) {
            // Checked between boards, so a stopped build resumes at at_ with no board half
            // expanded. Each board costs 24, 8 lines by 3 offsets; a quota of 1 still expands one.
            if (quota <= 0 || (cancel && cancel->load(std::memory_order_relaxed))) return false;
            quota -= 24;
            for (int line = 0; line < 8; ++line)
                for (int offset = 1; offset < 4; ++offset) {
                    const Packed4 next = Canonical(Moved4(frontier_[at_], line, offset));
                    // Boards at distance kReach are stored but not queued, as nothing is expanded
                    // from them.
                    if (Insert(next, depth_ + 1) && depth_ + 1 < kReach) next_.push_back(next);
                }
        }
        frontier_.swap(next_);
        next_.clear();
    }
    frontier_ = {};
    next_ = {};
    built_.store(true, std::memory_order_release);
    return true;
}

FourSearch::FourSearch(const core::Board& board, const std::atomic<bool>* cancel)
    : root_(Pack4(board)), cancel_(cancel) {}

void FourSearch::Begin() {
    ++limit_;
    stack_.clear();
    path_.clear();
    stack_.push_back({root_, -1, 0, 0});
}

// The first hit is a shortest solution. A board kReach + 2 moves from whole has no leaf in the
// table at limit 1; at limit 2 the leaf that hits is exactly kReach away.
bool FourSearch::Advance(std::int64_t quota) {
    const FourTable& table = FourTable::Shared();
    if (done_ || cancelled_) return done_;
    if (limit_ == 0) {
        if (table.Distance(root_) != FourTable::kUnknown) {
            Found(root_);
            return true;
        }
        Begin();
    }
    while (quota > 0) {
        if (stack_.empty()) {
            Begin();
            continue;
        }
        Node& node = stack_.back();
        if (++node.offset == 4) {
            node.offset = 1;
            ++node.line;
        }
        while (node.line < 8 && !Ordered(node.line, node.previous)) ++node.line;
        if (node.line == 8) {
            // The pending leaf belongs to this node, so it is settled while path_ still leads
            // here; after the pop the recorded moves would be wrong.
            if (Settle()) return true;
            stack_.pop_back();
            if (!path_.empty()) path_.pop_back();
            continue;
        }
        --quota;
        if ((++spent_ & 4095) == 0 && cancel_ && cancel_->load(std::memory_order_relaxed)) {
            cancelled_ = true;
            return false;
        }
        const Packed4 child = Moved4(node.board, node.line, node.offset);
        const int line = node.line, offset = node.offset;
        // At limit 1 the stack holds only the root, so its children are already leaves.
        if (static_cast<int>(stack_.size()) < limit_) {
            path_.emplace_back(line, offset);
            stack_.push_back({child, line, 0, 0});
            continue;
        }
        // This leaf's slot is fetched while the last one's is read.
        const std::uint64_t key = table.KeyOf(child);
        if (Settle()) {
            --spent_;  // the leaf after a hit does not count
            return true;
        }
        pending_ = {true, key, child, line, offset};
    }
    // No leaf is left waiting for the next call, so the slice size does not change which leaf hits
    // first.
    return Settle();
}

// The pending leaf looked up: true when it meets the table.
bool FourSearch::Settle() {
    if (!pending_.waiting) return false;
    pending_.waiting = false;
    if (FourTable::Shared().DistanceOfKey(pending_.key) == FourTable::kUnknown) return false;
    path_.emplace_back(pending_.line, pending_.offset);
    Found(pending_.board);
    return true;
}

// The path to the leaf, then down the table one move at a time.
void FourSearch::Found(Packed4 leaf) {
    const FourTable& table = FourTable::Shared();
    for (const auto& [line, offset] : path_) moves_.push_back(LineMove(4, line, offset));
    // A board at distance d has a move to distance d - 1, so each pass finds one. Moves are made
    // on the real board and only the lookup uses its canonical image, so they need no mapping
    // back.
    for (int d = table.Distance(leaf); d > 0; --d) {
        bool stepped = false;
        for (int line = 0; line < 8 && !stepped; ++line)
            for (int offset = 1; offset < 4 && !stepped; ++offset) {
                const Packed4 next = Moved4(leaf, line, offset);
                if (table.Distance(next) != d - 1) continue;
                moves_.push_back(LineMove(4, line, offset));
                leaf = next;
                stepped = true;
            }
    }
    done_ = true;
    stack_ = {};
}

}  // namespace solver
