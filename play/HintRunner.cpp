/*
 * Answers hint requests by picking a strategy, solving the current board and passing the resulting
 * moves to the game through a callback. Three strategies solve in a single call. The fewest-moves
 * one is spread over frames: a search is started, stepped once per frame and its plan stored, and
 * later hints draw on that plan. A pressed hint and planning ahead share the one search slot, so
 * each loop holds a serial number and stops once the slot is emptied or refilled.
 */
#include "play/HintRunner.h"

#include <atomic>
#include <utility>

#include "engine/io/Log.h"
#include "engine/ui/Text.h"
#include "play/FewestSlices.h"
#include "solver/ColumnSolver.h"
#include "solver/PreciseSolver.h"
#include "solver/SmartSolver.h"

namespace play {

// Members initialise in declaration order, and `off` is built from `board` and `cancel`, so both
// must stay declared above it.
struct HintRunner::Search {
    Search(const core::Board& b, std::uint64_t n, bool inSlices, solver::MoveList known)
        : board(b),
          serial(n),
          cancel(std::make_shared<std::atomic<bool>>(false)),
          off(board, {solver::HintNodeBudget(board.mSize), cancel.get()}, cancel, inSlices, std::move(known)),
          guard{cancel} {}

    core::Board board;  // a copy: the board may change while the search runs
    std::uint64_t serial;
    std::shared_ptr<std::atomic<bool>> cancel;
    FewestOffFrame off;
    CancelOnExit guard;  // after `off`: the flag is up before the worker is waited for
};

HintRunner::HintRunner(Needs needs) : needs_(std::move(needs)) {}

HintRunner::~HintRunner() = default;

// Not a coroutine itself: the mode is chosen, and an unsupported one logged, during the call, and
// the caller gets the chosen strategy's task to run. Enum_None (9), for example, logs an error and
// returns Smart's task.
engine::Task HintRunner::Run(HintMode mode) {
    switch (mode) {
        case HintMode::Enum_Precisely:
            return Precise();
        case HintMode::Enum_QuiklyColByCol:
            return Columns();
        case HintMode::Enum_Fewest:
            return Fewest();
        case HintMode::Enum_Smart:
            break;
        default:
            engine::Log::Error("Hint: no solver for hint mode " + std::to_string(static_cast<int>(mode)) +
                               ", the smart one answers");
            break;
    }
    return Smart();
}

const core::Board* HintRunner::BoardToSolve(std::string_view task) const {
    const core::Board& board = needs_.board;
    if (board.mSize >= core::Board::kMinSize && board.mSize == needs_.side) return &board;
    engine::Log::Error(std::string(task) + ": no board is built for a side of " + std::to_string(needs_.side));
    return nullptr;
}

// The open check, the solving and the hand-over happen with no suspension between them, so the
// answer belongs to the board that was checked.
void HintRunner::SolveAndPlay(solver::Strategy strategy, std::string_view task) {
    if (!needs_.isOpen()) return;
    if (const core::Board* board = BoardToSolve(task)) PlayHint(strategy(*board));
}

void HintRunner::PlayHint(solver::Hint hint) {
    for (const solver::LogLine& line : hint.log) {
        if (line.error) {
            engine::Log::Error(line.text);
        } else {
            engine::Log::Info(line.text);
        }
    }
    // A hint without a solution ends here, having only written its log lines.
    if (hint.solution) needs_.play(std::move(*hint.solution));
}

engine::Task HintRunner::Smart() {
    co_await engine::NextFrame();
    SolveAndPlay(solver::SolveSmart, "HintSmart");
}

// Its first run does all the work.
engine::Task HintRunner::Precise() {
    SolveAndPlay(solver::SolvePrecise, "HintPreciselyMode");
    co_return;
}

engine::Task HintRunner::Columns() {
    co_await engine::NextFrame();
    SolveAndPlay(solver::SolveColumns, "HintQuicklyColToCol");
}

// The hint button's own label, or the caption beside it ("HintText" for "HintButton").
engine::Text* HintRunner::HintLabel() const {
    engine::GameObject* button = needs_.hintButton.get();
    if (button == nullptr) return nullptr;
    if (auto* own = button->GetComponentInChildren<engine::Text>(true)) return own;
    engine::GameObject* parent = button->parent();
    const std::string& name = button->name();
    // A name without "Button" makes rfind return npos, so the whole name is kept: "Hint" also
    // looks for "HintText".
    const std::string caption = name.substr(0, name.rfind("Button")) + "Text";
    engine::GameObject* beside = parent != nullptr ? parent->FindChild(caption) : nullptr;
    return beside != nullptr ? beside->GetComponent<engine::Text>() : nullptr;
}

void HintRunner::ShowThinking(int frame, const std::string& label) {
    engine::Text* text = HintLabel();
    if (text == nullptr) return;
    // Frames 0 to 7 give one dot, 8 to 15 two, 16 to 23 three, and frame 24 starts again at one.
    text->text = frame < 0 ? label : std::string(static_cast<std::size_t>(1 + frame / 8 % 3), '.');
}

void HintRunner::StartSearch(const core::Board& board) {
    // The old search is torn down first; assigning alone would build the new one while the old
    // still existed.
    search_.reset();
    // The moves that made this board, shuffle first, taken back: the plan to beat.
    search_ = std::make_unique<Search>(board, ++searches_, inSlices_, solver::RouteBack(needs_.made));
}

bool HintRunner::IsSearching(std::uint64_t serial) const {
    return search_ != nullptr && search_->serial == serial;
}

bool HintRunner::AdvanceSearch(std::uint64_t serial) {
    // A replaced or cancelled search counts as ended, which lets the loop that was stepping it
    // finish.
    if (!IsSearching(serial)) return true;
    if (!search_->off.Step()) return false;
    // Plan and board are taken out before the reset destroys the search that holds them.
    solver::FewestPlan plan = search_->off.TakePlan();
    const core::Board board = search_->board;
    search_.reset();
    if (plan.cancelled) {
        engine::Log::Info("HintFewest: the search was cancelled");
    } else if (needs_.board != board) {
        engine::Log::Info("HintFewest: the board changed during the search");
    } else {
        engine::Log::Info("HintFewest: " + std::to_string(plan.moves.size()) + " moves planned in " +
                          std::to_string(plan.nodes) + " search nodes");
        if (auto error = hints_.SetPlan(board, std::move(plan.moves))) engine::Log::Error(error->text);
    }
    return true;
}

bool HintRunner::IsThinking() const {
    // Both are needed: a search that only plans ahead has no press waiting, so a press joins it
    // instead of stopping it.
    return waiting_ && search_ != nullptr;
}

bool HintRunner::CancelThinking() {
    if (!IsThinking()) return false;
    // Only the search is dropped here. Fewest finds its serial gone on its next turn, puts the
    // label back and leaves without a plan.
    search_.reset();
    engine::Log::Info("HintFewest: the search was cancelled");
    return true;
}

engine::Task HintRunner::Fewest() {
    if (!needs_.isOpen()) co_return;
    const core::Board* built = BoardToSolve("HintFewest");
    if (built == nullptr) co_return;
    // A copy, because the live board may change while this task is suspended, and the plan is
    // looked up by the board it was made for.
    const core::Board board = *built;
    if (board.IsWhole()) co_return;
    if (!hints_.HasPlanFor(board)) {
        // A search planning ahead for this board goes on; any other gives way to this one.
        const bool joined = search_ != nullptr && search_->board == board;
        if (!joined) StartSearch(board);
        const std::uint64_t serial = search_->serial;
        const engine::Text* text = HintLabel();
        const std::string label = text != nullptr ? text->text : std::string();
        waiting_ = true;
        // A joined search is stepped by the task that started it, so this loop just watches for
        // its end; stepping it here too would advance it twice a frame.
        for (int frame = 0; joined ? IsSearching(serial) : !AdvanceSearch(serial); ++frame) {
            ShowThinking(frame, label);
            co_await engine::NextFrame();
        }
        waiting_ = false;
        ShowThinking(-1, label);
        // No plan is there after a cancelled search or a changed board, and the game may have
        // closed to hints during the wait.
        if (!hints_.HasPlanFor(board) || !needs_.isOpen()) co_return;
    }
    PlayHint(hints_.Take(board));
}

bool HintRunner::BoardChanged() {
    // Counted even when planning ahead is off, so that a PlanAhead still waiting sees that its
    // board is out of date.
    ++changes_;
    if (search_ != nullptr && search_->board != needs_.board) search_.reset();
    return planAhead_;
}

engine::Task HintRunner::PlanAhead() {
    const std::uint64_t change = changes_;
    // A change within this frame (a line dragged across another) ends it before it starts.
    co_await engine::NextFrame();
    // A playback's moves come first: the plan is for the board it leaves.
    while (change == changes_ && !needs_.isOpen()) co_await engine::NextFrame();
    // Everything is tested again after the waits: planning may have been switched off, or a press
    // may have started its own search.
    if (change != changes_ || !planAhead_ || search_ != nullptr) co_return;
    const core::Board& board = needs_.board;
    if (board.mSize < core::Board::kMinSize || board.mSize != needs_.side) co_return;
    if (board.IsWhole() || hints_.HasPlanFor(board)) co_return;
    StartSearch(board);
    const std::uint64_t serial = search_->serial;
    while (!AdvanceSearch(serial)) co_await engine::NextFrame();
}

void HintRunner::KeepPlan(const core::Board& board, solver::MoveList moves) {
    if (hints_.HasPlanFor(board)) return;
    if (auto error = hints_.SetPlan(board, std::move(moves))) engine::Log::Error(error->text);
}

}  // namespace play
