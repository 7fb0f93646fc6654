#include <benchmark/benchmark.h>

#include <limits>
#include <vector>

#include "core/SolutionMoves.h"
#include "solver/FewestSolver.h"
#include "solver/FourTable.h"
#include "solver/ThreeTable.h"
#include "tools/verotile-solve/SolveRun.h"

namespace {

constexpr int kBoards = 256;

std::vector<core::Board> Shuffled(int n) {
    std::vector<core::Board> boards;
    for (int seed = 1; seed <= kBoards; ++seed) boards.push_back(tools::ShuffledBoard(n, seed));
    return boards;
}

// Every board that repeated hints pass through on the way home: the mix a player meets.
std::vector<core::Board> OnTheWay(solver::Strategy strategy, int n) {
    std::vector<core::Board> boards;
    for (core::Board board : Shuffled(n)) {
        // The cap, 4050 hints on a 9x9 board, ends the walk even if a strategy's hints never
        // restore the board.
        for (int hints = 0; !board.IsWhole() && hints < 50 * n * n; ++hints) {
            // Stored before the solver is asked, so a board that gets no solution is still timed.
            boards.push_back(board);
            const solver::Hint hint = strategy(board);
            if (!hint.solution) break;
            core::ApplySolution(board, *hint.solution);
        }
    }
    return boards;
}

// Needs at least one board, for the indexing and for the modulo that wraps i.
void Hints(benchmark::State& state, solver::Strategy strategy, const std::vector<core::Board>& boards) {
    std::size_t i = 0;
    for (auto _ : state) {
        solver::Hint hint = strategy(boards[i]);
        benchmark::DoNotOptimize(hint);
        i = (i + 1) % boards.size();
    }
}

void HintOnShuffledBoard(benchmark::State& state, solver::Strategy strategy) {
    Hints(state, strategy, Shuffled(static_cast<int>(state.range(0))));
}

void HintOnTheWayHome(benchmark::State& state, solver::Strategy strategy) {
    Hints(state, strategy, OnTheWay(strategy, static_cast<int>(state.range(0))));
}

// One whole fewest-moves plan with the hint's node budget: the wall time a hint's search
// takes on this machine.
void PlanFewestOnShuffledBoard(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<core::Board> boards = Shuffled(n);
    std::size_t i = 0;
    for (auto _ : state) {
        solver::FewestPlan plan = solver::PlanFewest(boards[i], {solver::HintNodeBudget(n), nullptr});
        benchmark::DoNotOptimize(plan);
        i = (i + 1) % boards.size();
    }
}
// Eight fixed iterations, each run starting at index 0, so every size plans the boards of seeds 1
// to 8.
BENCHMARK(PlanFewestOnShuffledBoard)->DenseRange(3, 9)->Unit(benchmark::kMillisecond)->Iterations(8);

// The worst case of the exact 4x4 search: the boards of seeds 1 to 1,000 that take 13
// moves, the most (seed 109 takes the most nodes), with the table built beforehand.
void PlanFewestHardestFourByFour(benchmark::State& state) {
    solver::FourTable::Shared().Build(std::numeric_limits<std::int64_t>::max());
    const core::Board board = tools::ShuffledBoard(4, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        solver::FewestPlan plan = solver::PlanFewest(board, {solver::HintNodeBudget(4), nullptr});
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(PlanFewestHardestFourByFour)->Arg(38)->Arg(109)->Arg(477)->Arg(636)->Unit(benchmark::kMillisecond);

// Building the 4x4 table, as the first 4x4 plan does.
void BuildFourTable(benchmark::State& state) {
    for (auto _ : state) {
        solver::FourTable table;
        benchmark::DoNotOptimize(table.Build(std::numeric_limits<std::int64_t>::max()));
    }
}
BENCHMARK(BuildFourTable)->Unit(benchmark::kMillisecond)->Iterations(2);

// Building the 3x3 table, as the first 3x3 plan does; once built, a 3x3 plan is a look-up.
void BuildThreeTable(benchmark::State& state) {
    for (auto _ : state) {
        const solver::ThreeTable table;
        benchmark::DoNotOptimize(table.Reachable());
    }
}
BENCHMARK(BuildThreeTable)->Unit(benchmark::kMillisecond)->Iterations(3);

// The strategies are known only from a list at run time, so a lambda registers them while this
// constant is initialised; its value carries nothing.
const bool kRegistered = [] {
    for (const tools::NamedStrategy& strategy : tools::Strategies()) {
        const std::string name(strategy.name);
        // The step of 3 gives sizes 3, 6 and 9.
        benchmark::RegisterBenchmark(("HintOnShuffledBoard/" + name).c_str(), HintOnShuffledBoard,
                                     strategy.solve)
            ->DenseRange(3, 9, 3);
        benchmark::RegisterBenchmark(("HintOnTheWayHome/" + name).c_str(), HintOnTheWayHome, strategy.solve)
            ->Arg(9);
    }
    return true;
}();

}  // namespace
