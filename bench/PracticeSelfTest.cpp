// The practice scene's solver self-test, run headless on the virtual clock over seeds 1
// to 1000 of each map size given (3 to 9): prints per size the seed files it wrote (the
// seeds whose hints did not restore the picture in time), the frames, and the wall and
// CPU time (on a busy machine the CPU time is the steadier figure).
//   practice_selftest [SIZE...]
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/OpenPractice.h"
#include "engine/base/ParseNumber.h"
#include "engine/io/DataFolder.h"
#include "screens/practice/SelfTest.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int seedFiles = 0;
    int lastSeed = 0;
    long long frames = 0;
    double seconds = 0.0;
    double cpuSeconds = 0.0;
};

bool RunSize(int n, const fs::path& folder, Outcome& out) {
    PrepareHeadlessGame(folder, true);
    engine::World world;
    engine::HeadlessRunner runner(world);
    PracticeController* practice = OpenPractice(world, runner, n);
    if (practice == nullptr) return false;

    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    const std::int64_t firstFrame = world.time().frameCount();
    practice->TestHintBug();
    while (practice->mIsTesting) runner.RunFrames(1);
    out.frames = world.time().frameCount() - firstFrame;
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    out.lastSeed = practice->mSeed;
    const std::string prefix = std::to_string(n) + "_";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder / kSeedFolderName, error)) {
        if (entry.path().filename().string().starts_with(prefix)) ++out.seedFiles;
    }
    engine::DataFolder::ClearOverride();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const auto n = engine::ParseInt<int>(argv[i]);
        if (!n || *n < 3 || *n > 9) {
            std::fprintf(stderr, "usage: practice_selftest [SIZE...]   (sizes 3 to 9)\n");
            return 2;
        }
        sizes.push_back(*n);
    }
    if (sizes.empty()) sizes = {3, 4, 5, 6, 7, 8, 9};
    for (int n : sizes) {
        const fs::path folder = fs::temp_directory_path() / ("verotile-selftest-" + std::to_string(n));
        std::error_code error;
        fs::remove_all(folder, error);
        fs::create_directories(folder, error);
        Outcome outcome;
        if (!RunSize(n, folder, outcome)) {
            std::fprintf(stderr, "%dx%d: the practice scene did not start\n", n, n);
            return 1;
        }
        std::printf("%dx%d seeds 1..%d: %d seed files, %lld frames (%.0f s of game time), %.1f s wall, %.1f s CPU\n", n, n,
                    outcome.lastSeed, outcome.seedFiles, outcome.frames, static_cast<double>(outcome.frames) / 60.0,
                    outcome.seconds, outcome.cpuSeconds);
        std::fflush(stdout);
        fs::remove_all(folder, error);
    }
    return 0;
}
