// Generating the content is part of every build: these keep it fast. Pictures are drawn
// on several threads, so each figure is wall time ("Time") and the CPU time of the whole
// process ("CPU").
#include <benchmark/benchmark.h>

#include "tools/make-assets/pictures/LevelPictures.h"
#include "tools/make-assets/sounds/Sounds.h"

namespace {

void BM_LevelPicture(benchmark::State& state) {
    const int number = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(art::GenerateLevelPicture(number, 1080));
}
BENCHMARK(BM_LevelPicture)->DenseRange(1, 10)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_AllLevelPictures(benchmark::State& state) {
    for (auto _ : state) {
        for (int number = 1; number <= art::LevelPictureCount(); ++number) {
            benchmark::DoNotOptimize(art::GenerateLevelPicture(number, 1080));
        }
    }
}
BENCHMARK(BM_AllLevelPictures)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_Music(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(art::SynthesizeSound("music"));
}
BENCHMARK(BM_Music)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
