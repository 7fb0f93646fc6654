// Levels opened from a loaded game as a window opens them: background work polled, never
// waited for, frames paced at 60 per second, each frame updated and drawn by the software
// renderer at 1080 x 1920. Opens every size's first campaign level, practice at every
// size, the tutorial and each daily size; prints per opening the frames until the board
// is ready and the longest frame (update and drawing), as the median of the runs, and
// exits 1 when any opening's longest frame is over the 16.7 ms budget.
//   level_open_frames [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/OpenPractice.h"
#include "core/DailyPuzzle.h"
#include "engine/base/ParseNumber.h"
#include "engine/io/DataFolder.h"
#include "engine/tasks/BackgroundJob.h"
#include "shell/DailyStart.h"
#include "shell/LocalDate.h"
#include "shell/SceneFlow.h"
#include "shell/StartPuzzleCode.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kBudgetMs = 16.7;
// Frames drawn after the board is ready: work a scene leaves for its first shown frames counts too.
constexpr int kSettleFrames = 30;

struct Opening {
    std::string name;
    std::string scene;
    std::function<void()> prepare;  // the statics the button that opens it would set
};

struct Frames {
    int untilReady = 0;
    double longestMs = 0;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::vector<Opening> Openings() {
    std::vector<Opening> openings;
    for (int n = 3; n <= 6; ++n) {
        openings.push_back({"campaign " + std::to_string(n) + "x" + std::to_string(n) + " level 1",
                            GameConstValue::SceneNameMain, [n] {
                                Game::mCurrentLevelType = static_cast<core::LevelType>(n);
                                Game::mCurrentLevelNumber = 1;
                            }});
    }
    for (int n = 3; n <= 9; ++n) {
        openings.push_back({"practice " + std::to_string(n) + "x" + std::to_string(n), GameConstValue::SceneNamePractice,
                            [n] { Verotile_UserData::SetPracticeMapSize(n); }});
    }
    openings.push_back({"tutorial", kSceneNameBeginner, [] {}});
    for (const int n : core::kDailySizes) {
        openings.push_back({"daily " + std::to_string(n) + "x" + std::to_string(n), GameConstValue::SceneNamePractice,
                            [n] { shell::gStartPuzzleCode = shell::DailyStartCode(shell::LocalDateToday(), n); }});
    }
    return openings;
}

// Each opening from the home screen of one fresh game, in turn.
std::vector<Frames> OpenAll(const fs::path& folder, const std::vector<Opening>& openings) {
    PrepareHeadlessGame(folder);
    engine::World world;
    engine::HeadlessRunner runner(world);
    std::vector<Frames> measured;
    if (OpenPractice(world, runner, 3) == nullptr) return measured;
    auto renderer = engine::Renderer::CreateOffscreen(1080, 1920);
    if (!renderer) return measured;
    engine::DrawList list;
    const engine::AsyncModeScope window(engine::AsyncMode::Concurrent);
    const auto frame = [&] {
        const auto start = Clock::now();
        runner.RunFrames(1);
        runner.ui().UpdateLayout();
        runner.ui().BuildDrawList(list);
        renderer->Draw(list);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::this_thread::sleep_until(start + std::chrono::microseconds(16'667));
        return ms;
    };
    for (const Opening& opening : openings) {
        world.LoadSceneNow(GameConstValue::SceneNameHome);
        runner.RunFrames(2);
        opening.prepare();
        world.LoadScene(opening.scene);
        Frames frames;
        int settled = 0;
        while (settled < kSettleFrames && frames.untilReady < 600) {
            frames.longestMs = std::max(frames.longestMs, frame());
            engine::GameObject* camera = world.Find(GameLogicBase::kMainCameraName);
            auto* game = camera != nullptr ? camera->GetComponent<GameLogicBase>() : nullptr;
            if (world.sceneName() == opening.scene && game != nullptr && game->mGameStatus == GameStatus::Enum_Ready)
                ++settled;
            else
                ++frames.untilReady;
        }
        measured.push_back(frames);
    }
    engine::DataFolder::ClearOverride();
    return measured;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? engine::ParseInt<int>(argv[1]).value_or(5) : 5;
    const fs::path folder = fs::temp_directory_path() / "verotile-level-open";
    const std::vector<Opening> openings = Openings();
    std::vector<std::vector<double>> longest(openings.size()), untilReady(openings.size());
    for (int run = 0; run < runs; ++run) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::vector<Frames> measured = OpenAll(folder, openings);
        if (measured.size() != openings.size()) {
            std::fprintf(stderr, "the game could not be opened\n");
            return 1;
        }
        for (std::size_t i = 0; i < openings.size(); ++i) {
            longest[i].push_back(measured[i].longestMs);
            untilReady[i].push_back(measured[i].untilReady);
        }
    }
    fs::remove_all(folder);
    int over = 0;
    for (std::size_t i = 0; i < openings.size(); ++i) {
        const double worst = Median(longest[i]);
        if (worst > kBudgetMs) ++over;
        std::printf("%-26s ready after %3.0f frames, longest frame %6.2f ms%s (median of %d)\n",
                    openings[i].name.c_str(), Median(untilReady[i]), worst, worst > kBudgetMs ? " OVER" : "", runs);
    }
    std::printf("%d of %zu openings over the %.1f ms budget\n", over, openings.size(), kBudgetMs);
    return over == 0 ? 0 : 1;
}
