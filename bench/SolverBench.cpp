#include <benchmark/benchmark.h>

#include <vector>

#include "core/SolutionMoves.h"
#include "solver/SmartSolver.h"
#include "tools/verotile-solve/SolveRun.h"

namespace {

constexpr int kBoards = 256;

std::vector<core::Board> Shuffled(int n) {
    std::vector<core::Board> boards;
    for (int seed = 1; seed <= kBoards; ++seed) boards.push_back(tools::ShuffledBoard(n, seed));
    return boards;
}

// Every board that repeated hints pass through on the way home: the mix a player meets.
std::vector<core::Board> OnTheWay(int n) {
    std::vector<core::Board> boards;
    for (core::Board board : Shuffled(n)) {
        while (!board.IsWhole()) {
            boards.push_back(board);
            const solver::Hint hint = solver::SolveSmart(board);
            if (!hint.solution) break;
            core::ApplySolution(board, *hint.solution);
        }
    }
    return boards;
}

void Hints(benchmark::State& state, const std::vector<core::Board>& boards) {
    std::size_t i = 0;
    for (auto _ : state) {
        solver::Hint hint = solver::SolveSmart(boards[i]);
        benchmark::DoNotOptimize(hint);
        i = (i + 1) % boards.size();
    }
}

void BM_SmartHintOnShuffledBoard(benchmark::State& state) {
    Hints(state, Shuffled(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SmartHintOnShuffledBoard)->DenseRange(3, 9, 3);

void BM_SmartHintOnTheWayHome(benchmark::State& state) {
    Hints(state, OnTheWay(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SmartHintOnTheWayHome)->Arg(9);

}  // namespace
