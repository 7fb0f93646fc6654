// Cost of one frame of the scene loop: every object has a per-frame component and
// a task that is waiting, the load of a busy play screen.
#include <benchmark/benchmark.h>

#include "engine/scene/World.h"

namespace {

struct Spinner : engine::Component {
    int updates = 0;
    void Update() override { ++updates; }
};

engine::Task WaitForever() {
    for (;;) co_await engine::WaitSeconds(3600.0);
}

void BM_FrameWithActiveObjects(benchmark::State& state) {
    engine::World world;
    const auto count = static_cast<int>(state.range(0));
    engine::GameObject* root = world.CreateObject("Canvas");
    for (int i = 0; i < count; ++i) {
        auto* spinner = world.CreateObject(std::to_string(i), root)->AddComponent<Spinner>();
        spinner->StartTask(WaitForever());
    }
    for (auto _ : state) world.Tick();
    // Seconds per object per frame (printed with an SI prefix, e.g. 40n).
    state.counters["per_object"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithActiveObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
