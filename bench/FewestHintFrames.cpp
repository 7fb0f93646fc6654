// Practice boards restored by fewest-moves hints alone, with the search on a worker
// thread polled as a window polls it (never waiting), or with --slices in slices between
// frames as a build without threads runs it: prints per size the moves, the hints, the
// frames, the longest frame while a search ran and the longest frame overall (the world's
// update, without drawing).
//   fewest_hint_frames [--slices] [SIZE...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "bench/OpenPractice.h"
#include "engine/base/ParseNumber.h"
#include "engine/io/DataFolder.h"
#include "engine/tasks/BackgroundJob.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

bool RunSize(int n, bool slices, const fs::path& folder) {
    PrepareHeadlessGame(folder);
    engine::World world;
    engine::HeadlessRunner runner(world);
    PracticeController* practice = OpenPractice(world, runner, n);
    if (practice == nullptr) return false;
    practice->mHintMode = HintMode::Enum_Fewest;
    practice->Hints().SetInSlices(slices);

    const engine::AsyncModeScope window(engine::AsyncMode::Concurrent);
    double longest_thinking = 0, longest = 0;
    int hints = 0, frames = 0;
    while (practice->mGameStatus != GameStatus::Enum_Over && frames < 200'000) {
        if (!practice->mOprLocked && !practice->Hints().IsThinking()) {
            practice->OnHintButtonClicked();
            ++hints;
        }
        const bool thinking = practice->Hints().IsThinking();
        const auto start = Clock::now();
        runner.RunFrames(1);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++frames;
        longest = std::max(longest, ms);
        if (thinking) longest_thinking = std::max(longest_thinking, ms);
    }
    std::printf("%dx%d: %s after %d moves, %d hints, %d frames; longest frame while searching %.2f ms, overall %.2f ms\n",
                n, n, practice->mGameStatus == GameStatus::Enum_Over ? "whole" : "NOT whole", practice->mWinInfo.mMoves,
                hints, frames, longest_thinking, longest);
    engine::DataFolder::ClearOverride();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    bool slices = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--slices") slices = true;
        else if (auto n = engine::ParseInt<int>(argv[i]); n && *n >= 3 && *n <= 9) sizes.push_back(*n);
    }
    if (sizes.empty()) sizes = {4, 7};
    const fs::path folder = fs::temp_directory_path() / "verotile-fewest-frames";
    for (int n : sizes) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (!RunSize(n, slices, folder)) {
            std::fprintf(stderr, "the practice scene could not be opened\n");
            return 1;
        }
    }
    return 0;
}
