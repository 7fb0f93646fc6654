// A picture picked in practice mode, as a window meets it (background work polled, never
// waited for, frames paced at 60 per second): prints the frames until the game plays it,
// the longest of them (the world's update, without drawing) and the memory the process
// holds before and after.
//   picture_import_frames PICTURE
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "bench/OpenPractice.h"
#include "engine/tasks/BackgroundJob.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture_import_frames PICTURE\n");
        return 2;
    }
    const fs::path folder = fs::temp_directory_path() / "verotile-picture-import";
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The game stores the picked file; the player's own stays where it is.
    const fs::path picked = folder / "picked";
    fs::copy_file(argv[1], picked);

    PrepareHeadlessGame(folder / "data");
    engine::World world;
    engine::HeadlessRunner runner(world);
    PracticeController* practice = OpenPractice(world, runner, 9);
    if (practice == nullptr) {
        std::fprintf(stderr, "the game could not be opened\n");
        return 1;
    }
    const engine::AsyncModeScope window(engine::AsyncMode::Concurrent);
    const auto before = practice->mTextureFromAndroid;
    const double residentBefore = ResidentMb();
    static_cast<engine::HeadlessPlatform&>(engine::Platform::Current()).DeliverPickedImage(picked.string());
    int frames = 0;
    double longestMs = 0;
    for (; frames < 2000; ++frames) {
        const auto start = Clock::now();
        runner.RunFrames(1);
        longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        std::this_thread::sleep_until(start + std::chrono::microseconds(16'667));
        if (practice->mTextureFromAndroid != before && practice->mGameStatus == GameStatus::Enum_Ready) break;
    }
    const bool played = practice->mTextureFromAndroid != before;
    std::printf("%s after %d frames, longest frame %.1f ms; resident %.0f MB before, %.0f MB after\n",
                played ? "playing the picture" : "not playing the picture", frames, longestMs, residentBefore,
                ResidentMb());
    engine::DataFolder::ClearOverride();
    fs::remove_all(folder);
    return played ? 0 : 1;
}
