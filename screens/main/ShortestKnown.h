#pragma once

#include <functional>

#include "core/Board.h"
#include "engine/tasks/Task.h"
#include "solver/FewestSolver.h"

// The fewest-moves plan for a level's starting board, searched while the level is played:
// on a worker thread that no frame waits for, or in slices between frames where there are
// no threads. `done` gets the plan's length; it is not called when the task is stopped first.
// `known` is a solution to beat (the shuffle taken back).
engine::Task PlanShortestKnown(core::Board start, solver::MoveList known, bool inSlices, std::function<void(int)> done);
