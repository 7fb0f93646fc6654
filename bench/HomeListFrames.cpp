// The frames of opening the home screen's level list of 30 levels, drawn as a window
// would draw them (software renderer, 1080 x 1920): building the buttons three a frame,
// then the 40-frame scroll to the last screenful. Prints the longest and the median frame
// of each run and the median of the runs' longest frames; the budget is 16.7 ms.
// home_list_frames [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/io/Log.h"
#include "engine/render/Renderer.h"
#include "tests/screens/HomeSession.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each frame's milliseconds: the world's frame and its drawing.
std::vector<double> MeasureOpening() {
    const auto data = std::filesystem::temp_directory_path() / "verotile-home-frames";
    HomeSession session(data, {1080.0f, 1920.0f}, "English");
    HomeController* home = session.ready() ? session.OpenHome({Numbers(1, 28)}) : nullptr;
    if (home == nullptr) return {};
    engine::HeadlessRunner& runner = session.runner();
    auto renderer = engine::Renderer::CreateOffscreen(1080, 1920);
    if (!renderer) return {};
    engine::DrawList list;
    const auto draw = [&] {
        runner.ui().UpdateLayout();
        runner.ui().BuildDrawList(list);
        renderer->Draw(list);
    };
    draw();  // the home screen as the player sees it before the tap

    std::vector<double> frames;
    constexpr int kFrames = 1 + 10 + 1 + 40 + 2;  // the tap, building, layout, scroll, release
    for (int i = 0; i < kFrames; ++i) {
        const auto start = Clock::now();
        if (i == 0) home->OnMoreLevelsButtonClicked(3);
        runner.RunFrames(1);
        draw();
        frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return frames;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    engine::Log::SetEchoToStderr(false);
    std::vector<double> longest;
    for (int run = 0; run < runs; ++run) {
        const std::vector<double> frames = MeasureOpening();
        if (frames.empty()) {
            std::fprintf(stderr, "the home screen could not be opened\n");
            return 1;
        }
        const auto worst = std::max_element(frames.begin(), frames.end());
        longest.push_back(*worst);
        std::printf("run %d: longest frame %.2f ms (frame %d of %zu), median frame %.2f ms\n", run + 1, *worst,
                    static_cast<int>(worst - frames.begin()) + 1, frames.size(), Median(frames));
    }
    std::printf("median of the longest frames: %.2f ms (budget 16.7 ms)\n", Median(longest));
    return 0;
}
