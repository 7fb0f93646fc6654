// Dragging a row of the 9×9 practice board in a real window of 1080 × 1920 drawn by the
// software renderer, each frame timed as the game's frame loop runs it: the tick, the draw
// list, the draw and the present. Prints the p50, p99 and longest frame of each run and
// their medians, and one drag event alone; exits 1 when the median p99 is over the limit.
// usage: drag_bench [RUNS [LIMIT_MS]]   (5 runs, 4 ms); it needs a display: under Xvfb,
//   xvfb-run -a -s "-screen 0 1200x2000x24" build/test/bench/drag_bench
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "OpenPractice.h"
#include "engine/base/ParseNumber.h"
#include "engine/render/Window.h"
#include "play/BlockController.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kCycles = 5;
constexpr int kCycleFrames = 120;  // press, 3.5 blocks out and back, release, the drop

struct Figures {
    double p50 = 0.0, p99 = 0.0, longest = 0.0;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

std::string Load() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen + " (" + std::to_string(std::thread::hardware_concurrency()) +
           " cpus)";
}

class Scene {
public:
    Scene(engine::World& world, engine::Window& window)
        : world_(world), window_(window), runner_(world, {kWidth, kHeight}) {}

    bool Open() {
        practice_ = OpenPractice(world_, runner_, 9);
        if (practice_ == nullptr) return false;
        runner_.RunFrames(120);  // the fade-in
        Frame();
        return true;
    }

    // One frame as the window's loop has it: an unchanged picture is not drawn again.
    double Frame() {
        window_.Pump(runner_.ui());
        const auto start = Clock::now();
        runner_.RunFrames(1);
        list_.clear();
        runner_.ui().BuildDrawList(list_);
        if (list_ != drawn_) {
            window_.renderer().Draw(list_);
            window_.renderer().Present();
            drawn_.swap(list_);
        }
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    Figures Run() {
        const engine::Vector2 from = runner_.CenterOnCanvas(*practice_->mBlockList[36]);
        const float w = practice_->mBlockSize.x;
        std::vector<double> frames;
        for (int frame = 0; frame < kCycles * kCycleFrames; ++frame) {
            const int phase = frame % kCycleFrames;
            if (phase == 0) {
                Pointer(engine::PointerInput::Phase::Down, from);
            } else if (phase < 100) {
                const float t = static_cast<float>(phase) / 50.0f;
                const float along = (t <= 1.0f ? t : 2.0f - t) * 3.5f * w + 0.3f * w;
                Pointer(engine::PointerInput::Phase::Move, from + engine::Vector2{along, 0.0f});
            } else if (phase == 100) {
                Pointer(engine::PointerInput::Phase::Up, from + engine::Vector2{0.3f * w, 0.0f});
            }
            frames.push_back(Frame());
        }
        std::sort(frames.begin(), frames.end());
        const auto at = [&](double q) {
            return frames[static_cast<std::size_t>(q * static_cast<double>(frames.size() - 1))];
        };
        return {at(0.50), at(0.99), frames.back()};
    }

    // The handler's own work for one movement of the finger, in microseconds.
    double DragEvent() {
        const engine::Vector2 from = runner_.CenterOnCanvas(*practice_->mBlockList[40]);
        Pointer(engine::PointerInput::Phase::Down, from);
        runner_.RunFrames(1);
        auto* block = practice_->mBlockList[40]->GetComponent<BlockController>();
        const float w = practice_->mBlockSize.x;
        engine::PointerEventData event;
        constexpr int kEvents = 20000;
        float travel = 0.0f;
        const auto start = Clock::now();
        for (int i = 0; i < kEvents; ++i) {
            // A 30-unit step each event, across the edge and back: the axis is kept, the line wraps.
            travel = std::fmod(travel + 30.0f, 8.0f * w);
            event.delta = runner_.CanvasToScreen(engine::Vector2{30.0f, 0.0f});
            event.position = runner_.CanvasToScreen(from + engine::Vector2{travel - 4.0f * w, 0.0f});
            block->OnDrag(event);
        }
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kEvents;
        Pointer(engine::PointerInput::Phase::Up, from);
        runner_.RunFrames(30);
        return us;
    }

private:
    void Pointer(engine::PointerInput::Phase phase, engine::Vector2 at) {
        runner_.ui().Queue(engine::PointerInput{phase, 0, runner_.CanvasToScreen(at), true});
    }

    engine::World& world_;
    engine::Window& window_;
    engine::HeadlessRunner runner_;
    PracticeController* practice_ = nullptr;
    engine::DrawList list_, drawn_;
};

}  // namespace

int main(int argc, char** argv) {
    const auto runs = argc > 1 ? engine::ParseInt<int>(argv[1]) : engine::Result<int>(5);
    const double limit = argc > 2 ? std::atof(argv[2]) : 4.0;
    if (!runs || *runs < 1 || limit <= 0.0) {
        std::fprintf(stderr, "usage: drag_bench [RUNS [LIMIT_MS]]\n");
        return 2;
    }
    const auto folder = std::filesystem::temp_directory_path() / "verotile-drag-bench";
    std::filesystem::remove_all(folder);
    PrepareHeadlessGame(folder);
    std::string whyNot;
    auto window =
        engine::Window::Open("drag_bench", kWidth, kHeight, &whyNot, engine::RendererChoice::Software);
    if (!window) {
        std::fprintf(stderr, "drag_bench: %s; run it under Xvfb with a screen of 1080 x 1920 or more\n",
                     whyNot.c_str());
        return 2;
    }
    const engine::Vector2 size = window->renderer().outputSize();
    if (size.x != kWidth || size.y != kHeight) {
        std::fprintf(stderr,
                     "drag_bench: the window opened at %.0f x %.0f; the display must hold 1080 x 1920\n",
                     size.x, size.y);
        return 2;
    }
    int status = 0;
    {
        engine::World world;
        Scene scene(world, *window);
        if (!scene.Open()) {
            std::fprintf(stderr, "drag_bench: the practice board did not open\n");
            return 1;
        }
        std::printf("drag_bench: 9x9 practice, %d x %d window, software renderer; load %s\n", kWidth, kHeight,
                    Load().c_str());
        std::vector<double> p50s, p99s, longest;
        for (int run = 1; run <= *runs; ++run) {
            const Figures f = scene.Run();
            std::printf("run %d: %d frames  p50 %.2f ms  p99 %.2f ms  longest %.2f ms\n", run,
                        kCycles * kCycleFrames, f.p50, f.p99, f.longest);
            p50s.push_back(f.p50);
            p99s.push_back(f.p99);
            longest.push_back(f.longest);
        }
        const double p99 = Median(p99s);
        std::printf("median of %d runs: p50 %.2f ms  p99 %.2f ms  longest %.2f ms\n", *runs, Median(p50s),
                    p99, Median(longest));
        std::printf("drag event: %.2f us\n", scene.DragEvent());
        std::printf("load after: %s\n", Load().c_str());
        const bool over = p99 > limit;
        std::printf("p99 %.2f ms against the limit of %.2f ms: %s\n", p99, limit, over ? "OVER" : "within");
        status = over ? 1 : 0;
    }
    std::filesystem::remove_all(folder);
    return status;
}
