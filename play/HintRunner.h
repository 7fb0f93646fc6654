#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Board.h"
#include "core/Move.h"
#include "core/Step.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "play/HintMode.h"
#include "solver/FewestSolver.h"
#include "solver/Hint.h"

namespace engine {
class Text;
}

namespace play {

class FewestOffFrame;

// The hints of one play scene: the strategies' tasks over the board as it stands, and
// the fewest-moves plan, kept from hint to hint and, when asked, made ahead beside the
// frames while the player thinks, so that a press plays at once.
class HintRunner {
public:
    // What the runner reads of its game, and how it hands an answer over.
    struct Needs {
        const core::Board& board;             // the board as it stands
        const std::int32_t& side;             // the side the scene is built for
        const std::vector<core::Move>& made;  // every move that made the board, shuffle first
        const engine::Ref<engine::GameObject>& hintButton;
        std::function<bool()> isOpen;              // whether a hint may act on the board now
        std::function<void(core::Solution)> play;  // plays an answer as the player's moves
    };

    explicit HintRunner(Needs needs);
    ~HintRunner();
    HintRunner(const HintRunner&) = delete;
    HintRunner& operator=(const HintRunner&) = delete;

    // The solver task of `mode`; a mode without a solver is logged and gets the smart one.
    engine::Task Run(HintMode mode);
    engine::Task Smart();
    engine::Task Precise();
    engine::Task Columns();
    // The next piece of the kept plan at once, or the search for one while the hint
    // label shows dots.
    engine::Task Fewest();

    // A press waits for the fewest-moves search.
    bool IsThinking() const;
    // Stops the search a press waits for; false when none does.
    bool CancelThinking();
    void SetInSlices(bool slices) { inSlices_ = slices; }

    // Planning ahead: a fewest-moves plan for every board the player is shown.
    void SetPlanAhead(bool on) { planAhead_ = on; }
    // The board changed or was cleared: a search for the old one stops. True when a plan
    // for the new one is due (then run PlanAhead).
    bool BoardChanged();
    // Waits for the board to be open to hints, then plans for it unless a plan or a
    // search for it is there already. A later change ends it.
    engine::Task PlanAhead();
    // A plan made elsewhere for this board, kept for the hints unless one is kept.
    void KeepPlan(const core::Board& board, solver::MoveList moves);
    bool HasPlanFor(const core::Board& board) const { return hints_.HasPlanFor(board); }

private:
    struct Search;

    // The board, or none with an error line naming `task` while no board is built.
    const core::Board* BoardToSolve(std::string_view task) const;
    void SolveAndPlay(solver::Strategy strategy, std::string_view task);
    void PlayHint(solver::Hint hint);
    engine::Text* HintLabel() const;
    // Dots that grow every 8 frames on the hint label; frame −1 puts `label` back.
    void ShowThinking(int frame, const std::string& label);
    // A search for `board` replaces any other.
    void StartSearch(const core::Board& board);
    // This frame's share of the search numbered `serial`; true once it has ended, by
    // itself (its plan kept when it restores the board still shown) or dropped.
    bool AdvanceSearch(std::uint64_t serial);
    bool IsSearching(std::uint64_t serial) const;

    Needs needs_;
    solver::FewestHints hints_;
    std::unique_ptr<Search> search_;
    std::uint64_t searches_ = 0;  // the serial of the newest search
    std::uint64_t changes_ = 0;   // board changes so far: a plan ahead of an older one ends
    bool waiting_ = false;        // a press waits on the search
    bool inSlices_ = false;
    bool planAhead_ = false;
};

}  // namespace play
