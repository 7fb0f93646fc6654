#include "solver/FewestSolver.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <span>

#include "core/LinePermutation.h"
#include "solver/FourTable.h"
#include "solver/FrameSearch.h"
#include "solver/RowCycles.h"
#include "solver/SmartSolver.h"
#include "solver/ThreeTable.h"

namespace solver {

namespace {

constexpr int kMaxCells = core::Board::kMaxSize * core::Board::kMaxSize;
constexpr int kMaxPhaseDepth = 7;
using Cells = std::array<std::uint8_t, kMaxCells>;

// The blocks of one line in the order they come home. Until all of them are there they
// only need to sit in the line one beside the other, shifted alike: a shift of the line
// then brings them home together, so the line itself stays free while they gather.
struct Segment {
    int line;  // rows 0..n−1, then columns n..2n−1
    std::size_t begin, end;
};

struct BlockOrder {
    std::vector<int> homes;
    std::vector<Segment> segments;

    void Add(int line, std::vector<int> homes_of_line) {
        if (homes_of_line.empty()) return;
        segments.push_back({line, homes.size(), homes.size() + homes_of_line.size()});
        homes.insert(homes.end(), homes_of_line.begin(), homes_of_line.end());
    }
};

}  // namespace

// Block-by-block search in one order of blocks: each phase finds, by iterative deepening,
// the fewest moves that gather one more block of the current line and keep the ones
// placed so far; among those it keeps the one that gathers the most. The depth-first
// search keeps its own stack, so that it can stop after any node and go on later.
class PhaseSearch {
public:
    PhaseSearch(const core::Board& board, BlockOrder order, std::int64_t nodes, const std::atomic<bool>* cancel)
        : n_(board.mSize), cells_count_(n_ * n_), order_(std::move(order)), left_(nodes), cancel_(cancel) {
        for (std::size_t p = 0; p < board.mCells.size(); ++p) cells_[p] = static_cast<std::uint8_t>(board.mCells[p]);
        for (std::size_t p = 0; p < board.mCells.size(); ++p) parity_ ^= Parity(board.mCells, p);
    }

    // Searches until about `quota` more nodes are spent or the search is over (true).
    bool Advance(std::int64_t quota) {
        const std::int64_t stop = spent_ + std::min(quota, std::numeric_limits<std::int64_t>::max() - spent_);
        while (!finished_) {
            if (!stack_.empty()) {
                if (spent_ >= stop) return false;
                Step();
            } else if (depth_ > 0) {
                EndDepth();
            } else {
                BeginPhase();
            }
        }
        return true;
    }

    // The moves for as many blocks as the budget allowed, up to the last row and column.
    const MoveList& Moves() const { return moves_; }
    std::int64_t Spent() const { return spent_; }
    bool Cancelled() const { return cancelled_; }

private:
    using Path = std::vector<std::pair<int, int>>;
    struct Node {
        int depth;     // moves left to the end of the search
        int previous;  // the line of the move that led here
        int line, offset;  // the move being searched below it; offset 0 before the first
    };
    enum Role : std::uint8_t { kFree, kPlaced, kGathered, kWindow };
    static constexpr int kNoShift = -1;

    static bool Parity(const std::vector<int>& cells, std::size_t p) {
        bool odd = false;
        for (std::size_t q = p + 1; q < cells.size(); ++q) odd ^= cells[q] < cells[p];
        return odd;
    }

    int Home(int p) const { return cells_[static_cast<std::size_t>(p)]; }
    Role RoleAt(int p) const { return role_[static_cast<std::size_t>(Home(p))]; }
    int Where(int home) const { return where_[static_cast<std::size_t>(home)]; }
    bool InLine(int p) const { return line_ < n_ ? p / n_ == line_ : p % n_ == line_ - n_; }
    // Rows and columns a placed block is off by.
    int Off(int p) const { return (p % n_ != Home(p) % n_) + (p / n_ != Home(p) / n_); }
    std::span<const int> SegmentHomes() const {
        const Segment& segment = order_.segments[segment_];
        return std::span<const int>(order_.homes).subspan(segment.begin, segment.end - segment.begin);
    }
    // How far along the line the block at p sits from its home; p in the line.
    int Shift(int p) const {
        const int along = line_ < n_ ? p % n_ - Home(p) % n_ : p / n_ - Home(p) / n_;
        return (along + n_) % n_;
    }

    // Finished lines are shifted home and placed; the blocks of the current line already
    // in it, shifted alike, are gathered.
    void OpenWindow(MoveList& moves) {
        for (; segment_ < order_.segments.size(); ++segment_) {
            const Segment& segment = order_.segments[segment_];
            line_ = segment.line;
            for (std::size_t i = segment.begin; i < segment.end; ++i) {
                const auto home = static_cast<std::size_t>(order_.homes[i]);
                if (role_[home] != kGathered) role_[home] = kWindow;
            }
            Recount();
            int shift = GatheredShift();
            if (shift == kNoShift) shift = CommonestShift();
            std::size_t gathered = 0;
            for (const int home : SegmentHomes()) {
                auto& role = role_[static_cast<std::size_t>(home)];
                if (role == kWindow && InLine(Where(home)) && Shift(Where(home)) == shift) role = kGathered;
                gathered += role == kGathered;
            }
            if (gathered < segment.end - segment.begin) return;
            if (shift != 0) {
                Apply(line_, n_ - shift);
                moves.push_back(LineMove(n_, line_, n_ - shift));
            }
            for (const int home : SegmentHomes()) role_[static_cast<std::size_t>(home)] = kPlaced;
            placed_count_ = segment.end;
        }
    }

    // Where each block is and how many placed ones are off, from scratch.
    void Recount() {
        off_.fill(0);
        for (int p = 0; p < cells_count_; ++p) {
            where_[static_cast<std::size_t>(Home(p))] = p;
            if (RoleAt(p) == kPlaced) ++off_[static_cast<std::size_t>(Off(p))];
        }
    }

    // The shift of the gathered blocks (the first one in the line), or kNoShift.
    int GatheredShift() const {
        for (const int home : SegmentHomes())
            if (role_[static_cast<std::size_t>(home)] == kGathered && InLine(Where(home))) return Shift(Where(home));
        return kNoShift;
    }

    // The shift most window blocks in the line share, or kNoShift when none is in it.
    int CommonestShift() const {
        std::array<int, core::Board::kMaxSize> count{};
        for (const int home : SegmentHomes())
            if (role_[static_cast<std::size_t>(home)] == kWindow && InLine(Where(home)))
                ++count[static_cast<std::size_t>(Shift(Where(home)))];
        const auto most = std::max_element(count.begin(), count.end());
        return *most == 0 ? kNoShift : static_cast<int>(most - count.begin());
    }

    // The cells of a line, rows 0..n−1 then columns.
    int LineCell(int line, int k) const { return line < n_ ? line * n_ + k : k * n_ + (line - n_); }

    void Apply(int line, int offset) {
        const core::Move move = LineMove(n_, line, offset);
        for (int k = 0; k < n_; ++k)
            if (const int p = LineCell(line, k); RoleAt(p) == kPlaced) --off_[static_cast<std::size_t>(Off(p))];
        core::ShiftLine(std::span<std::uint8_t>(cells_.data(), static_cast<std::size_t>(cells_count_)), n_,
                        move.mIndex, move.mDir, move.mOffset);
        for (int k = 0; k < n_; ++k) {
            const int p = LineCell(line, k);
            where_[static_cast<std::size_t>(Home(p))] = p;
            if (RoleAt(p) == kPlaced) ++off_[static_cast<std::size_t>(Off(p))];
        }
        // On an even side a shift by an odd offset is an odd permutation.
        if (n_ % 2 == 0 && offset % 2 == 1) parity_ = !parity_;
    }

    // Moves still needed at least: every placed block back home, every gathered one back
    // in the line, one more window block gathered.
    int LowerBound() const {
        const int shift = GatheredShift();
        int placed = off_[2] > 0 ? 2 : off_[1] > 0 ? 1 : 0, window = 2;
        for (const int home : SegmentHomes()) {
            const int p = Where(home);
            if (role_[static_cast<std::size_t>(home)] == kGathered)
                placed = std::max(placed, InLine(p) ? 0 : 1);
            else  // a block in the line at another shift has to leave it and come back
                window = std::min(window, !InLine(p) ? 1 : shift == kNoShift || Shift(p) == shift ? 0 : 2);
        }
        return std::max(placed, window);
    }

    // How many window blocks are gathered with every placed and gathered one kept, or −1.
    int Score() const {
        if (off_[1] > 0 || off_[2] > 0) return -1;
        int shift = kNoShift;
        for (const int home : SegmentHomes()) {
            const int p = Where(home);
            if (role_[static_cast<std::size_t>(home)] != kGathered) continue;
            if (!InLine(p) || (shift != kNoShift && Shift(p) != shift)) return -1;
            shift = Shift(p);
        }
        if (shift == kNoShift) shift = CommonestShift();
        int score = 0;
        for (const int home : SegmentHomes()) {
            const int p = Where(home);
            score += role_[static_cast<std::size_t>(home)] == kWindow && InLine(p) && Shift(p) == shift;
        }
        // The last blocks of an even side cannot be swapped cheaply: keep the parity even
        // once only the last line is left.
        if (parity_ && placed_count_ + static_cast<std::size_t>(n_) >= order_.homes.size()) return -1;
        return score > 0 ? score : -1;
    }

    void BeginPhase() {
        OpenWindow(moves_);
        // The last row and column go to the frame finisher.
        if (segment_ + 2 >= order_.segments.size()) {
            finished_ = true;
            return;
        }
        depth_ = 1;
        BeginDepth();
    }

    void BeginDepth() {
        best_score_ = -1;
        path_.clear();
        Enter(depth_, -1);
    }

    // The search to depth_ is over: the phase's moves, or one move deeper.
    void EndDepth() {
        if (cancelled_ || left_ < 0 || (best_score_ <= 0 && depth_ == kMaxPhaseDepth)) {
            finished_ = true;  // a phase cut short is not its optimum
            return;
        }
        if (best_score_ <= 0) {
            ++depth_;
            BeginDepth();
            return;
        }
        for (const auto& [line, offset] : best_) {
            Apply(line, offset);
            moves_.push_back(LineMove(n_, line, offset));
        }
        depth_ = 0;
    }

    // One more node, unless the budget is spent (then left_ < 0).
    bool Spend() {
        if (left_ <= 0) {
            left_ = -1;
            return false;
        }
        --left_;
        ++spent_;
        return true;
    }

    static bool Ordered(int line, int previous, int n) {
        // Rows commute with rows and columns with columns: take them in one order.
        return line != previous && !(previous >= 0 && (line < n) == (previous < n) && line < previous);
    }

    // A node `depth` moves from the end of the search: a last one tries its last moves at
    // once, any other goes on the stack to try its moves one by one.
    void Enter(int depth, int previous) {
        if (!Spend()) return;
        if ((left_ & 1023) == 0 && cancel_ && cancel_->load(std::memory_order_relaxed)) {
            cancelled_ = true;
            left_ = -1;
            return;
        }
        if (LowerBound() > depth) return;
        if (depth == 1) {
            LastMoves(previous);
            return;
        }
        stack_.push_back({depth, previous, 0, 0});
    }

    // Takes back the top node's last move and makes its next one, or leaves the node.
    void Step() {
        Node& node = stack_.back();
        if (node.offset > 0) {
            path_.pop_back();
            Apply(node.line, n_ - node.offset);
            if (left_ < 0) return Unwind();
        }
        if (++node.offset == n_) {
            node.offset = 1;
            ++node.line;
        }
        while (node.line < 2 * n_ && !Ordered(node.line, node.previous, n_)) ++node.line;
        if (node.line == 2 * n_) {
            stack_.pop_back();
            return;
        }
        Apply(node.line, node.offset);
        path_.emplace_back(node.line, node.offset);
        const int depth = node.depth - 1, line = node.line;  // Enter may move the stack
        Enter(depth, line);
    }

    // Out of budget: every move still made on the stack taken back.
    void Unwind() {
        stack_.pop_back();
        for (; !stack_.empty(); stack_.pop_back()) {
            path_.pop_back();
            Apply(stack_.back().line, n_ - stack_.back().offset);
        }
    }

    // A last move that reaches a goal the shorter searches missed brings a placed block
    // home, or a gathered or window block to its place in the line, from its own row or
    // column: only those are tried.
    void LastMoves(int previous) {
        std::array<bool, 2 * core::Board::kMaxSize * core::Board::kMaxSize> tried{};
        const int shift = GatheredShift();
        auto consider = [&](int line, int offset) {
            if (offset == 0 || !Ordered(line, previous, n_)) return true;
            auto& once = tried[static_cast<std::size_t>(line * n_ + offset)];
            if (once) return true;
            once = true;
            if (!Spend()) return false;
            Apply(line, offset);
            path_.emplace_back(line, offset);
            const int score = Score();
            if (score > best_score_) {
                best_score_ = score;
                best_ = path_;
            }
            path_.pop_back();
            Apply(line, n_ - offset);
            return true;
        };
        // Placed blocks are off only in the lines moved so far, the others are the line's.
        std::array<int, kMaxCells> candidates;
        std::size_t count = 0;
        for (const auto& [line, offset] : path_)
            for (int k = 0; k < n_; ++k)
                if (const int p = LineCell(line, k); RoleAt(p) == kPlaced && Home(p) != p) candidates[count++] = p;
        for (const int home : SegmentHomes()) candidates[count++] = Where(home);
        for (const int p : std::span<const int>(candidates.data(), count)) {
            const Role role = RoleAt(p);
            const int home = Home(p);
            int target = -1;
            if (role == kPlaced) {
                target = home;
            } else if (shift != kNoShift) {
                // Its place in the line beside the gathered ones.
                const int along = ((line_ < n_ ? home % n_ : home / n_) + shift) % n_;
                target = line_ < n_ ? line_ * n_ + along : along * n_ + (line_ - n_);
                if (target == p) target = -1;
            } else if (role == kWindow && !InLine(p)) {
                // Anywhere in the line: across it from where it is.
                target = line_ < n_ ? line_ * n_ + p % n_ : (p / n_) * n_ + (line_ - n_);
            }
            if (target < 0) continue;
            const bool ok = p / n_ == target / n_   ? consider(p / n_, (target % n_ - p % n_ + n_) % n_)
                            : p % n_ == target % n_ ? consider(n_ + p % n_, (target / n_ - p / n_ + n_) % n_)
                                                    : true;
            if (!ok) return;
        }
    }

    int n_;
    int cells_count_;
    Cells cells_{};
    bool parity_ = false;
    BlockOrder order_;
    std::array<Role, kMaxCells> role_{};
    std::array<int, kMaxCells> where_{};
    std::array<int, 3> off_{};  // placed blocks by how many lines they are off
    std::size_t segment_ = 0;
    int line_ = 0;
    std::size_t placed_count_ = 0;
    std::int64_t left_;
    std::int64_t spent_ = 0;
    const std::atomic<bool>* cancel_;
    bool cancelled_ = false;
    Path path_, best_;
    int best_score_ = -1;
    std::vector<Node> stack_;
    int depth_ = 0;  // of the phase's current search, 0 between phases
    bool finished_ = false;
    MoveList moves_;
};

namespace {

// A square grown from the corner (r0, c0) towards (dr, dc), one column and one row at a
// time: the rows and columns outside it stay free for the blocks still to come.
BlockOrder SquareOrder(int n, int r0, int c0, int dr, int dc) {
    BlockOrder order;
    const auto wrap = [n](int x) { return ((x % n) + n) % n; };
    for (int s = 0; s < n; ++s) {
        const int column = wrap(c0 + dc * s), row = wrap(r0 + dr * s);
        std::vector<int> homes;
        for (int i = 0; i < s; ++i) homes.push_back(wrap(r0 + dr * i) * n + column);
        order.Add(n + column, std::move(homes));
        homes.clear();
        for (int j = 0; j <= s; ++j) homes.push_back(row * n + wrap(c0 + dc * j));
        order.Add(row, std::move(homes));
    }
    return order;
}

void Play(core::Board& board, const MoveList& moves) {
    for (const core::Move& move : moves) board.ApplyMove(move.mIndex, move.mDir, move.mOffset);
}

}  // namespace

std::int64_t HintNodeBudget(int n) {
    return n <= 4 ? 12'000'000 : n == 5 ? 1'400'000 : n <= 7 ? 1'500'000 : 1'600'000;
}

FewestSearch::FewestSearch(const core::Board& board, const SearchBudget& budget, const MoveList& known)
    : board_(board), budget_(budget) {
    if (board.IsWhole()) {
        plan_.exact = done_ = true;
    } else if (board.mSize == 3) {
        plan_.moves = ThreeTable::Get().ShortestMoves(board);
        plan_.exact = true;
        done_ = true;
    } else {
        if (auto smart = SmartMoves(board)) plan_.moves = Merged(board.mSize, *smart);
        if (!known.empty()) {
            core::Board end = board;
            Play(end, known);
            if (end.IsWhole()) Keep(known);
        }
        if (board.mSize == 4) four_ = std::make_unique<FourSearch>(board, budget.cancel);
    }
    const int n = board.mSize;
    // Each order gets an equal share of what is left, so later orders still get a turn.
    // Up to 7x7 the variety of corners pays; on 8x8 and 9x9 a thinner share would end
    // each order long before its last lines.
    orders_ = n <= 4 ? 64 : n <= 6 ? 100 : n == 7 ? 32 : n == 8 ? 16 : 8;
    // Where the frames' shortest search runs, it takes the last part of the budget for
    // the orders that left the shortest plans.
    const bool frames = n >= kFrameSearchMin && n <= kFrameSearchMax;
    order_nodes_ = frames ? budget.nodes / 20 * 17 : budget.nodes;
    // A board that is a frame already is one without any order.
    if (const auto frame = FrameOf(board); frames && frame && !done_)
        if (const auto finish = FinishFrame(board)) frames_.push_back({finish->size(), {}, board, *frame});
}

FewestSearch::~FewestSearch() = default;

// The table first, then the exact search in its share of the budget; false while either
// needs more. Past its share, the block-by-block searches take the rest.
bool FewestSearch::AdvanceFour(std::int64_t& quota) {
    FourTable& table = FourTable::Shared();
    if (!table.Built()) {
        const bool built = table.Build(quota, budget_.cancel);
        quota = 0;
        if (!built) {
            // Cancelled, the search is over; otherwise the table needs more slices.
            if (!budget_.cancel || !budget_.cancel->load()) return false;
            plan_.cancelled = done_ = true;
            four_.reset();
            return true;
        }
    }
    const std::int64_t share = budget_.nodes / 4 * 3;
    const std::int64_t before = four_->Spent();
    const bool found = four_->Advance(std::min(quota, share - before));
    quota -= four_->Spent() - before;
    plan_.nodes = four_->Spent();
    if (found) {
        plan_.moves = four_->Moves();
        plan_.exact = done_ = true;
    } else if (four_->Cancelled()) {
        plan_.cancelled = done_ = true;
    } else if (four_->Spent() < share) {
        return false;
    }
    four_.reset();
    return true;
}

bool FewestSearch::Advance(std::int64_t quota) {
    if (four_ && !AdvanceFour(quota)) return false;
    while (!done_ && quota > 0) {
        if (next_ == orders_ && !order_) {
            SearchFrame(quota);
            continue;
        }
        if (!order_) {
            StartOrder();
            continue;
        }
        const std::int64_t before = order_->Spent();
        const bool finished = order_->Advance(quota);
        quota -= order_->Spent() - before;
        if (!finished) return false;
        EndOrder();
    }
    return done_;
}

void FewestSearch::StartOrder() {
    if (plan_.nodes >= order_nodes_ || plan_.cancelled) {
        next_ = orders_;
        return;
    }
    const int n = board_.mSize;
    const std::int64_t share = (order_nodes_ - plan_.nodes) / (orders_ - next_);
    // Every corner and direction once before any comes again.
    const int corner = next_ / 4 % (n * n);
    order_ = std::make_unique<PhaseSearch>(
        board_, SquareOrder(n, corner % n, (corner / n + 2 * corner) % n, next_ % 2 ? -1 : 1, next_ / 2 % 2 ? -1 : 1),
        share, budget_.cancel);
}

void FewestSearch::EndOrder() {
    const int n = board_.mSize;
    MoveList moves = order_->Moves();
    plan_.nodes += order_->Spent();
    plan_.cancelled = order_->Cancelled();
    order_.reset();
    ++next_;
    core::Board rest = board_;
    Play(rest, moves);
    if (!rest.IsWhole()) {
        auto finish = SmartMoves(rest);
        if (auto frame = FinishFrame(rest); frame && (!finish || frame->size() < finish->size())) finish = std::move(frame);
        if (!finish) return;
        MoveList whole = moves;
        whole.insert(whole.end(), finish->begin(), finish->end());
        whole = Merged(n, whole);
        if (const auto frame = FrameOf(rest); frame && n >= kFrameSearchMin && n <= kFrameSearchMax)
            frames_.push_back({whole.size(), std::move(moves), rest, *frame});
        moves = std::move(whole);
    }
    Keep(std::move(moves));
}

void FewestSearch::Keep(MoveList moves) {
    moves = Merged(board_.mSize, moves);
    if (plan_.moves.empty() || moves.size() < plan_.moves.size()) plan_.moves = std::move(moves);
}

// The frames the orders left, shortest plans first, each searched whole while the
// budget lasts.
void FewestSearch::SearchFrame(std::int64_t& quota) {
    if (next_frame_ == 0)
        std::stable_sort(frames_.begin(), frames_.end(),
                         [](const FrameLeft& a, const FrameLeft& b) { return a.length < b.length; });
    const bool cancelled = budget_.cancel && budget_.cancel->load(std::memory_order_relaxed);
    if (next_frame_ == frames_.size() || plan_.nodes >= budget_.nodes || cancelled) {
        plan_.cancelled = plan_.cancelled || cancelled;
        done_ = true;
        return;
    }
    FrameLeft& left = frames_[next_frame_++];
    std::int64_t nodes = budget_.nodes - plan_.nodes;
    const std::int64_t before = nodes;
    auto frame = ShortestFrame(left.rest, left.frame.first, left.frame.second, nodes);
    plan_.nodes += before - nodes;
    quota -= before - nodes;
    if (!frame) return;
    left.moves.insert(left.moves.end(), frame->begin(), frame->end());
    Keep(std::move(left.moves));
}

FewestPlan PlanFewest(const core::Board& board, const SearchBudget& budget, const MoveList& known) {
    FewestSearch search(board, budget, known);
    while (!search.Advance(std::numeric_limits<std::int64_t>::max())) {
    }
    return std::move(search).Plan();
}

std::optional<LogLine> FewestHints::SetPlan(const core::Board& board, MoveList plan) {
    plan_.clear();
    plan = Merged(board.mSize, plan);
    core::Board end = board;
    Play(end, plan);
    if (!end.IsWhole())
        return LogLine{true, "fewest: a plan of " + std::to_string(plan.size()) +
                                 " moves does not restore the board; the smart strategy answers"};
    board_ = board;
    plan_ = std::move(plan);
    return std::nullopt;
}

Hint FewestHints::Take(const core::Board& board) {
    if (!HasPlanFor(board)) return SolveSmart(board);
    // A piece that leaves the board as it was would be an idle hint: it takes more.
    auto count = static_cast<std::ptrdiff_t>(NextChunkLength(board, plan_));
    core::Board after = board;
    Play(after, MoveList(plan_.begin(), plan_.begin() + count));
    while (after == board && count < static_cast<std::ptrdiff_t>(plan_.size())) {
        const core::Move& move = plan_[static_cast<std::size_t>(count++)];
        after.ApplyMove(move.mIndex, move.mDir, move.mOffset);
    }
    Hint hint;
    hint.solution = SolutionOf(board.mSize, std::span<const core::Move>(plan_.data(), static_cast<std::size_t>(count)));
    plan_.erase(plan_.begin(), plan_.begin() + count);
    board_ = after;
    return hint;
}

Hint FewestHints::Next(const core::Board& board, const SearchBudget& budget, const MoveList& known) {
    if (auto error = BoardError(board)) return {std::nullopt, {std::move(*error)}};
    if (board.IsWhole()) return {};
    std::vector<LogLine> log;
    if (!HasPlanFor(board)) {
        FewestPlan plan = PlanFewest(board, budget, known);
        Info(log, "fewest: " + std::to_string(plan.moves.size()) + " moves planned" +
                      (plan.exact ? " (shortest)" : "") + ", " + std::to_string(plan.nodes) + " nodes");
        if (auto error = SetPlan(board, std::move(plan.moves))) log.push_back(std::move(*error));
    }
    Hint hint = Take(board);
    hint.log.insert(hint.log.begin(), log.begin(), log.end());
    return hint;
}

}  // namespace solver
