/*
 * Holds the distance of 3x3 boards to the whole picture in one flat table, indexed by permutation
 * rank. The constructor searches outwards from the whole picture: it turns each queued rank back
 * into cells, tries the twelve line moves and records a distance the first time a rank appears.
 * Distance is then a single lookup, and ShortestMoves walks the same table downhill. Rank and
 * Unrank must stay exact inverses, because the queue keeps ranks only.
 */
#include "solver/ThreeTable.h"

#include <array>
#include <chrono>

#include "core/LinePermutation.h"

namespace solver {

namespace {

constexpr int kN = 3;
constexpr int kCells = 9;
constexpr int kLines = 2 * kN;
using Cells = std::array<std::uint8_t, kCells>;

// Lehmer rank of a permutation of 0..8.
std::uint32_t Rank(const Cells& cells) {
    std::uint32_t rank = 0;
    std::uint32_t used = 0;
    for (int i = 0; i < kCells; ++i) {
        // Smaller values already placed are subtracted, so the digit counts unused values only.
        // With 0 and 1 swapped the first digit is 1 and the rest are 0, giving rank 8! = 40320.
        const std::uint32_t below = static_cast<std::uint32_t>(__builtin_popcount(used & ((1u << cells[i]) - 1)));
        rank = rank * static_cast<std::uint32_t>(kCells - i) + cells[i] - below;
        used |= 1u << cells[i];
    }
    return rank;
}

Cells Unrank(std::uint32_t rank) {
    std::array<std::uint32_t, kCells> digits{};
    // Digits come off in reverse, since Rank multiplied the last one in with base 1.
    for (int i = kCells - 1; i >= 0; --i) {
        const auto base = static_cast<std::uint32_t>(kCells - i);
        digits[static_cast<std::size_t>(i)] = rank % base;
        rank /= base;
    }
    Cells cells{};
    std::uint32_t used = 0;
    for (int i = 0; i < kCells; ++i) {
        std::uint32_t skip = digits[static_cast<std::size_t>(i)];
        std::uint8_t value = 0;
        // Steps over as many unused values as the digit says: digit 2 with 0 and 3 used passes 1
        // and 2 and stops at 4.
        for (;; ++value) {
            if (used & (1u << value)) continue;
            if (skip == 0) break;
            --skip;
        }
        cells[static_cast<std::size_t>(i)] = value;
        used |= 1u << value;
    }
    return cells;
}

Cells Moved(Cells cells, int line, int offset) {
    const core::Move move = LineMove(kN, line, offset);
    core::ShiftLine(std::span<std::uint8_t>(cells), kN, move.mIndex, move.mDir, move.mOffset);
    return cells;
}

std::optional<Cells> CellsOf(const core::Board& board) {
    if (board.mSize != kN || board.mCells.size() != kCells) return std::nullopt;
    Cells cells{};
    for (int p = 0; p < kCells; ++p) cells[p] = static_cast<std::uint8_t>(board.mCells[p]);
    return cells;
}

}  // namespace

const ThreeTable& ThreeTable::Get() {
    static const ThreeTable table;
    return table;
}

ThreeTable::ThreeTable() : distance_(362880, kUnreached) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::uint32_t> queue;
    // Shifting a line of three is an even permutation, so at most half of the 9! ranks can be
    // reached.
    queue.reserve(distance_.size() / 2);
    Cells whole{};
    for (int p = 0; p < kCells; ++p) whole[p] = static_cast<std::uint8_t>(p);
    queue.push_back(Rank(whole));
    distance_[queue.front()] = 0;
    // Entries are read by index and never removed, so the final queue size is the number of
    // reachable boards.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const Cells cells = Unrank(queue[next]);
        const std::uint8_t d = distance_[queue[next]];
        // Offsets 1 and 2 undo each other, so distance from the whole picture equals distance back
        // to it.
        for (int line = 0; line < kLines; ++line)
            for (int offset = 1; offset < kN; ++offset) {
                const std::uint32_t rank = Rank(Moved(cells, line, offset));
                if (distance_[rank] != kUnreached) continue;
                distance_[rank] = static_cast<std::uint8_t>(d + 1);
                queue.push_back(rank);
            }
    }
    reachable_ = static_cast<int>(queue.size());
    build_ms_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int ThreeTable::Distance(const core::Board& board) const {
    const auto cells = CellsOf(board);
    return cells ? distance_[Rank(*cells)] : kUnreached;
}

MoveList ThreeTable::ShortestMoves(const core::Board& board) const {
    MoveList moves;
    auto cells = CellsOf(board);
    if (!cells) return moves;
    // A board that is solved and one that is unreached both give an empty list; Distance tells
    // them apart.
    int d = distance_[Rank(*cells)];
    while (d > 0 && d != kUnreached) {
        bool stepped = false;
        for (int line = 0; line < kLines && !stepped; ++line)
            for (int offset = 1; offset < kN && !stepped; ++offset) {
                const Cells next = Moved(*cells, line, offset);
                if (distance_[Rank(next)] != d - 1) continue;
                moves.push_back(LineMove(kN, line, offset));
                *cells = next;
                stepped = true;
            }
        --d;
    }
    return moves;
}

}  // namespace solver
