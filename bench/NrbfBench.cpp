/*
 * Times encoding a long saved level into bytes and decoding those bytes back. Both benchmarks
 * build the same 1081-move level before their timed loop, and the decoder also reports bytes per
 * second.
 */
#include <benchmark/benchmark.h>

#include "shell/StoredRecords.h"

namespace {

// A long saved level: a 9x9 shuffle and a thousand player moves after it.
core::LevelData LongLevel() {
    core::LevelData level;
    // The three values cycle with periods 81, 2 and 8: i = 81, the first move after the shuffle,
    // gives 0, 2 and 2.
    for (int i = 0; i < 81 + 1000; ++i) level.mUserMoveList.push_back({i % 81, static_cast<core::BlockMoveDirection>(1 + i % 2), 1 + i % 8});
    level.mDisruptMoveCount = 81;
    return level;
}

void BM_EncodeSavedLevel(benchmark::State& state) {
    const core::LevelData level = LongLevel();
    for (auto _ : state) benchmark::DoNotOptimize(shell::EncodeLevelData(level));
}
BENCHMARK(BM_EncodeSavedLevel);

void BM_DecodeSavedLevel(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = shell::EncodeLevelData(LongLevel());
    for (auto _ : state) benchmark::DoNotOptimize(shell::DecodeLevelData(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeSavedLevel);

}  // namespace
