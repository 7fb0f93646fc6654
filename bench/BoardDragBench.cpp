// A 9×9 board under the finger: one drag event, and whole frames (tick, draw list,
// software draw at 1080 × 1920) while a row is dragged back and forth, released and
// taken up again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "ColourBoardScene.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/render/Renderer.h"
#include "play/BlockController.h"
#include "play/PlayStatics.h"
#include "shell/Game.h"

namespace {

constexpr engine::Vector2 kScreen{1080.0f, 1920.0f};

// A ready board with its own world, built anew by each benchmark function. The runner refers to
// the world, so the world has to be declared first: it is then built before the runner and
// destroyed after it.
struct Board {
    engine::World world;
    engine::HeadlessRunner runner{world, kScreen};
    ColourBoardController* logic = nullptr;

    Board() {
        engine::Log::SetEchoToStderr(false);
        engine::Platform::Install(std::make_unique<engine::HeadlessPlatform>());
        // Play statics outlive a Board, and the library may call a benchmark function several
        // times in one process, so they are reset before the scene loads.
        ResetPlayStatics();
        Game::mIsReady = true;
        RegisterColourBoardScene(world, 9, 900.0f);
        world.LoadSceneNow(kColourBoardScene);
        logic = world.Find(GameLogicBase::kMainCameraName)->GetComponent<ColourBoardController>();
        runner.RunUntil([this] { return logic->mBuilt; }, 100);
        runner.RunFrames(80);  // the fade-in
    }
    // Takes canvas units and queues the event in screen units; it takes effect in a later
    // RunFrames, not here.
    void Pointer(engine::PointerInput::Phase phase, engine::Vector2 at) {
        runner.ui().Queue(engine::PointerInput{phase, 0, runner.CanvasToScreen(at), true});
    }
};

void BM_DragEvent9x9(benchmark::State& state) {
    Board board;
    const engine::Vector2 from = board.runner.CenterOnCanvas(*board.logic->mBlockList[40].get());
    // The press goes through the ui and gets a frame of its own, so the drag has begun before
    // OnDrag is called directly below.
    board.Pointer(engine::PointerInput::Phase::Down, from);
    board.runner.RunFrames(1);
    auto* block = board.logic->mBlockList[40]->GetComponent<BlockController>();
    engine::PointerEventData event;
    const float w = board.logic->mBlockSize.x;
    float travel = 0.0f;
    for (auto _ : state) {
        // A 30-unit step each event, across the edge and back: the axis is kept, the line wraps.
        travel = std::fmod(travel + 30.0f, 8.0f * w);
        const engine::Vector2 at = from + engine::Vector2{travel - 4.0f * w, 0.0f};
        event.delta = board.runner.CanvasToScreen(engine::Vector2{30.0f, 0.0f});
        event.position = board.runner.CanvasToScreen(at);
        block->OnDrag(event);
        benchmark::DoNotOptimize(block->mBlockOffset);
    }
}
BENCHMARK(BM_DragEvent9x9)->Unit(benchmark::kMicrosecond);

void BM_FrameDuringDrag9x9(benchmark::State& state) {
    Board board;
    auto renderer = engine::Renderer::CreateOffscreen(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    engine::DrawList list;
    // Index 36 is 4 * 9, the first block of a group of nine, which leaves room for the long drag
    // to the right.
    const engine::Vector2 from = board.runner.CenterOnCanvas(*board.logic->mBlockList[36].get());
    const float w = board.logic->mBlockSize.x;
    std::vector<double> frames;
    int frame = 0;
    for (auto _ : state) {
        // 120-frame cycles: press, drag 3.5 blocks right and back, release; the drop follows.
        const int phase = frame++ % 120;
        if (phase == 0) {
            board.Pointer(engine::PointerInput::Phase::Down, from);
        } else if (phase < 100) {
            const float t = static_cast<float>(phase) / 50.0f;
            // Rises to the middle of the drag and falls again: phase 25 gives 2.05 w, phase 50 the
            // peak of 3.8 w, phase 99 0.37 w, close to the release at 0.3 w. Phases 101 to 119
            // send no input.
            const float along = (t <= 1.0f ? t : 2.0f - t) * 3.5f * w + 0.3f * w;
            board.Pointer(engine::PointerInput::Phase::Move, from + engine::Vector2{along, 0.0f});
        } else if (phase == 100) {
            board.Pointer(engine::PointerInput::Phase::Up, from + engine::Vector2{0.3f * w, 0.0f});
        }
        // The clock starts after the event is queued, so a frame's figure holds its handling, the
        // draw list and the drawing.
        const auto start = std::chrono::steady_clock::now();
        board.runner.RunFrames(1);
        list.clear();
        board.runner.ui().BuildDrawList(list);
        renderer->Draw(list);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    // Needs sorted, non-empty frames. The index is cut to a whole number: of 1200 frames, 0.50
    // picks index 599 and 0.99 index 1187.
    const auto at = [&](double q) { return frames[static_cast<std::size_t>(q * static_cast<double>(frames.size() - 1))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
}
// The fixed count makes ten whole cycles of 120, so each phase weighs equally in the percentiles.
BENCHMARK(BM_FrameDuringDrag9x9)->Unit(benchmark::kMillisecond)->Iterations(1200);

}  // namespace
