#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "core/Board.h"
#include "solver/LineMoves.h"

namespace solver {

// A 4x4 board packed four bits a cell, the home index of cell p in bits 4p..4p+3.
using Packed4 = std::uint64_t;

Packed4 Pack4(const core::Board& board);
// The line move `line` (rows 0..3, then columns 4..7) by `offset` 1..3.
Packed4 Moved4(Packed4 board, int line, int offset);

// Every 4x4 board within kReach moves of the whole picture, one for each class of boards
// that the 128 symmetries of the torus (shifts of the whole board, mirrors, the
// transpose) turn into each other, with its distance. Built once, at first use, in
// slices when asked (a build without threads runs it between frames); the slices end
// anywhere, the table is the same.
class FourTable {
public:
    static constexpr int kReach = 7;
    static constexpr int kSlotBits = 22;  // 4M slots of 8 bytes: 32 MiB
    static constexpr int kUnknown = -1;

    // The one the hints use; others only where a second build is wanted.
    static FourTable& Shared();
    FourTable() = default;
    FourTable(const FourTable&) = delete;
    FourTable& operator=(const FourTable&) = delete;

    // About `quota` more boards looked up; true once the table is complete. A raised
    // `cancel` stops it where it is, to go on at the next call.
    bool Build(std::int64_t quota, const std::atomic<bool>* cancel = nullptr);
    bool Built() const { return built_.load(std::memory_order_acquire); }

    // The fewest moves that restore it, or kUnknown beyond kReach; the table must be built.
    int Distance(Packed4 board) const;
    // The same in two steps, so that the slot can be fetched meanwhile.
    std::uint64_t KeyOf(Packed4 board) const;
    int DistanceOfKey(std::uint64_t key) const;
    std::size_t Classes() const { return count_; }
    static constexpr std::size_t Bytes() { return sizeof(std::uint64_t) << kSlotBits; }

    // The class's one board: the least packed value of all its symmetric images.
    static Packed4 Canonical(Packed4 board);

private:
    bool Insert(Packed4 canonical, int distance);

    std::mutex build_;
    std::vector<std::uint64_t> slots_;
    std::vector<Packed4> frontier_, next_;
    int depth_ = 0;
    std::size_t at_ = 0;
    std::size_t count_ = 0;
    std::atomic<bool> built_{false};
};

// The exact optimum of a 4x4 board: depth-first search from the board, one move deeper
// at a time, until it meets the table; a node count at a time, so that it can stop and
// go on. The table must be built.
class FourSearch {
public:
    FourSearch(const core::Board& board, const std::atomic<bool>* cancel);

    // About `quota` more nodes; true once the search is over.
    bool Advance(std::int64_t quota);
    bool Cancelled() const { return cancelled_; }
    // The shortest solution, once Advance said true.
    const MoveList& Moves() const { return moves_; }
    std::int64_t Spent() const { return spent_; }

private:
    struct Node {
        Packed4 board;
        int previous;    // the line that led here, −1 at the root
        int line, offset;  // the next move to try
    };
    void Begin();
    void Found(Packed4 leaf);
    bool Settle();

    // The last leaf looked up, its slot still on its way from memory.
    struct Pending {
        bool waiting = false;
        std::uint64_t key = 0;
        Packed4 board = 0;
        int line = 0, offset = 0;
    };
    Pending pending_;

    Packed4 root_;
    const std::atomic<bool>* cancel_;
    bool cancelled_ = false;
    int limit_ = 0;  // moves before the table, this round
    std::vector<Node> stack_;
    std::vector<std::pair<int, int>> path_;
    std::int64_t spent_ = 0;
    bool done_ = false;
    MoveList moves_;
};

}  // namespace solver
