#pragma once

#include <functional>

#include "core/Board.h"
#include "core/LevelData.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "play/GameLogicBase.h"
#include "solver/FewestSolver.h"

// The fewest-moves plan for a level's starting board, searched while the level is played:
// on a worker thread that no frame waits for, or in slices between frames where there are
// no threads. `done` gets the plan (none for a whole board); it is not called when the task
// is stopped first. `known` is a solution to beat (the shuffle taken back).
engine::Task PlanShortestKnown(core::Board start, solver::MoveList known, bool inSlices,
                               std::function<void(solver::MoveList)> done);

// The shortest solution known for a level's starting board, against which a win's stars
// are counted: the shuffle undone with the moves of one line merged at once, the plan
// once it is found and shorter.
class ShortestKnownSearch {
public:
    // Starts over on the shuffle that opens the level's moves, searching on the owner's
    // tasks (stopped with them); the plan then serves the owner's fewest-moves hints on
    // that board too.
    void Start(GameLogicBase& owner, int size, const core::LevelData& level, bool inSlices);
    int moves() const { return moves_; }
    bool planned() const { return planned_; }

private:
    int moves_ = 0;
    bool planned_ = false;
};
