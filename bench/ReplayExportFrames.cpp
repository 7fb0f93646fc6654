// A 100-move 6x6 replay exported as an animated WebP over the real picture of practice:
// prints the file's size, its frames, and the wall and CPU time of the export.
//   replay_export
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "bench/OpenPractice.h"
#include "play/ReplayAnimation.h"
#include "screens/replay/ReplayExport.h"
#include "tests/screens/ReplayFixture.h"

namespace fs = std::filesystem;

int main() {
    // A fixed folder name in the temp directory, so whatever an earlier run left there is cleared
    // first; it holds both the game's data and the exported file.
    const fs::path folder = fs::temp_directory_path() / "verotile-replay-export-bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    PrepareHeadlessGame(folder);
    // Stays 1 unless the export succeeds, so a scene that did not open and a failed write both end
    // in a failing exit code.
    int status = 1;
    {
        // The inner block destroys the runner and then the world before their data folder is
        // deleted below.
        engine::World world;
        engine::HeadlessRunner runner(world);
        PracticeController* practice = OpenPractice(world, runner, 6);
        if (practice != nullptr && practice->mImageTextureWithoutABC123) {
            const core::Replay replay = LongReplay(6, 100, 36);
            // The clocks start once the scene is open and the replay built, and are read before
            // the file's size is queried, so the figures cover Write alone.
            const auto start = std::chrono::steady_clock::now();
            const std::clock_t cpuStart = std::clock();
            const auto written = ReplayExport::Write(replay, *practice->mImageTextureWithoutABC123, folder.string(), nullptr);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // std::clock counts the whole process, so with several threads at work this can exceed
            // the wall time.
            const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
            if (written) {
                std::printf("6x6, %zu moves, %d frames of %d px: %ju bytes (%.2f MB) in %.2f s wall, %.2f s CPU\n",
                            replay.moves.size(), play::ReplayAnimation::FrameCount(replay), play::ReplayAnimation::kSide,
                            static_cast<std::uintmax_t>(fs::file_size(*written)),
                            static_cast<double>(fs::file_size(*written)) / (1024.0 * 1024.0), seconds, cpu);
                status = 0;
            } else {
                std::fprintf(stderr, "export failed: %s\n", written.error().c_str());
            }
        } else {
            std::fprintf(stderr, "practice did not open\n");
        }
    }
    fs::remove_all(folder);
    return status;
}
