// Campaign levels opened from a loaded game as a window opens them (background work
// polled, never waited for, frames paced at 60 per second): prints per size the frames
// until the board is ready and the longest of them (the world's update, without
// drawing), as the median of the runs.
//   level_open_frames [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "bench/OpenPractice.h"
#include "engine/base/ParseNumber.h"
#include "engine/io/DataFolder.h"
#include "engine/tasks/BackgroundJob.h"
#include "screens/main/MainController.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
using core::LevelType;

struct Opening {
    int frames = 0;
    double longestMs = 0;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Every size's first level, each from a fresh game.
std::vector<Opening> OpenLevels(const fs::path& folder) {
    PrepareHeadlessGame(folder);
    engine::World world;
    engine::HeadlessRunner runner(world);
    std::vector<Opening> openings;
    if (OpenPractice(world, runner, 3) == nullptr) return openings;
    const engine::AsyncModeScope window(engine::AsyncMode::Concurrent);
    for (const LevelType type : {LevelType::Enum_3x3, LevelType::Enum_4x4, LevelType::Enum_5x5, LevelType::Enum_6x6}) {
        Game::mCurrentLevelType = type;
        Game::mCurrentLevelNumber = 1;
        world.LoadScene(GameConstValue::SceneNameMain);
        Opening opening;
        for (;;) {
            const auto start = Clock::now();
            runner.RunFrames(1);
            opening.longestMs =
                std::max(opening.longestMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            std::this_thread::sleep_until(start + std::chrono::microseconds(16'667));
            ++opening.frames;
            engine::GameObject* camera = world.Find(GameLogicBase::kMainCameraName);
            auto* main = camera != nullptr ? camera->GetComponent<MainController>() : nullptr;
            if ((main != nullptr && main->mGameStatus == GameStatus::Enum_Ready) || opening.frames > 2000) break;
        }
        openings.push_back(opening);
    }
    engine::DataFolder::ClearOverride();
    return openings;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? engine::ParseInt<int>(argv[1]).value_or(5) : 5;
    const fs::path folder = fs::temp_directory_path() / "verotile-level-open";
    std::vector<std::vector<double>> longest(4), frames(4);
    for (int run = 0; run < runs; ++run) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::vector<Opening> openings = OpenLevels(folder);
        if (openings.size() != 4) {
            std::fprintf(stderr, "the game could not be opened\n");
            return 1;
        }
        for (std::size_t i = 0; i < 4; ++i) {
            longest[i].push_back(openings[i].longestMs);
            frames[i].push_back(openings[i].frames);
        }
    }
    for (std::size_t i = 0; i < 4; ++i) {
        std::printf("%zux%zu level 1: ready after %.0f frames, longest frame %.2f ms (median of %d)\n", i + 3, i + 3,
                    Median(frames[i]), Median(longest[i]), runs);
    }
    fs::remove_all(folder);
    return 0;
}
