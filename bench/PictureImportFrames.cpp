// A picture picked in practice mode, as a window meets it (background work polled, never
// waited for, frames paced at 60 per second): for a 4000 x 3000 photo and a 1200 x 900 one
// (made here, with a photo's fine grain), or the pictures named, the longest frame (the
// world's update, without drawing), the time from the pick to the new picture on the board
// and to the board being ready to play, the stored file's size and the memory the process
// holds before and after; medians of the runs. Fails when the 4000 x 3000 photo has a frame
// over 20 ms, is not ready within 1 s, or is stored in over 2 MB. --slices imports in
// slices between frames, as the browser build without threads does.
//   picture_import_frames [--slices] [RUNS [PICTURE...]]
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

#include "bench/OpenPractice.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/AtomicFile.h"
#include "engine/tasks/BackgroundJob.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kLongestFrameMs = 20.0;
constexpr double kReadyMs = 1000.0;
constexpr std::uintmax_t kStoredBytes = 2u * 1024u * 1024u;

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// Soft colour washes under a grain of a few levels, as a camera's picture has: JPEG keeps
// the grain, which makes the file as large as a real photo's.
fs::path MakePhoto(const fs::path& folder, int width, int height) {
    engine::Texture photo(width, height, engine::TextureFormat::RGB24);
    std::uint8_t* pixel = photo.mutableData().data();
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(width);
            const float v = static_cast<float>(y) / static_cast<float>(height);
            const float wash[3] = {0.5f + 0.4f * std::sin(6.0f * u + 2.0f * v), 0.5f + 0.4f * std::cos(5.0f * v - 3.0f * u),
                                   0.5f + 0.3f * std::sin(9.0f * u * v)};
            for (float channel : wash) {
                noise = noise * 1664525u + 1013904223u;
                const int grain = static_cast<int>((noise >> 24) % 25) - 12;
                *pixel++ = static_cast<std::uint8_t>(std::clamp(static_cast<int>(channel * 255.0f) + grain, 0, 255));
            }
        }
    }
    const fs::path path = folder / ("photo-" + std::to_string(width) + "x" + std::to_string(height) + ".jpg");
    if (!engine::WriteFileAtomically(path.string(), engine::EncodeJpeg(photo, 92))) return {};
    return path;
}

struct Run {
    bool played = false;
    double longestMs = 0;
    double shownMs = 0;  // the new picture on the board
    double readyMs = 0;  // and the board ready to play
    std::uintmax_t storedBytes = 0;
    double residentBefore = 0;
    double residentAfter = 0;
};

Run Import(const fs::path& picture, const fs::path& folder, bool slices) {
    Run run;
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The game stores the picked file; the player's own stays where it is.
    const fs::path picked = folder / "picked";
    fs::copy_file(picture, picked);

    PrepareHeadlessGame(folder / "data");
    engine::World world;
    engine::HeadlessRunner runner(world);
    PracticeController* practice = OpenPractice(world, runner, 9);
    if (practice == nullptr) {
        std::fprintf(stderr, "the game could not be opened\n");
        return run;
    }
    const engine::AsyncModeScope window(engine::AsyncMode::Concurrent);
    practice->SetImportInSlices(slices);
    const auto before = practice->mTextureFromAndroid;
    run.residentBefore = ResidentMb();
    const auto picked_at = Clock::now();
    static_cast<engine::HeadlessPlatform&>(engine::Platform::Current()).DeliverPickedImage(picked.string());
    for (int frame = 0; frame < 2000; ++frame) {
        const auto start = Clock::now();
        runner.RunFrames(1);
        const auto end = Clock::now();
        run.longestMs = std::max(run.longestMs, std::chrono::duration<double, std::milli>(end - start).count());
        const bool shown = practice->mTextureFromAndroid != before;
        if (shown && run.shownMs == 0) run.shownMs = std::chrono::duration<double, std::milli>(end - picked_at).count();
        if (shown && practice->mGameStatus == GameStatus::Enum_Ready) {
            run.readyMs = std::chrono::duration<double, std::milli>(end - picked_at).count();
            run.played = true;
            break;
        }
        std::this_thread::sleep_until(start + std::chrono::microseconds(16'667));
    }
    run.residentAfter = ResidentMb();
    std::error_code error;
    run.storedBytes = fs::file_size(folder / "data" / "gallery" / "large" / "1", error);
    engine::DataFolder::ClearOverride();
    fs::remove_all(folder);
    return run;
}

template <typename T>
T Median(std::vector<Run>& runs, T Run::*field) {
    std::sort(runs.begin(), runs.end(), [field](const Run& a, const Run& b) { return a.*field < b.*field; });
    return runs[runs.size() / 2].*field;
}

}  // namespace

int main(int argc, char** argv) {
    const bool slices = argc > 1 && std::string(argv[1]) == "--slices";
    if (slices) {
        --argc;
        ++argv;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const fs::path folder = fs::temp_directory_path() / "verotile-picture-import";
    const fs::path photos = fs::temp_directory_path() / "verotile-picture-import-photos";
    fs::create_directories(photos);
    std::vector<fs::path> pictures;
    for (int i = 2; i < argc; ++i) pictures.emplace_back(argv[i]);
    const bool own = pictures.empty();
    if (own) pictures = {MakePhoto(photos, 4000, 3000), MakePhoto(photos, 1200, 900)};

    bool withinLimits = true;
    for (std::size_t p = 0; p < pictures.size(); ++p) {
        std::vector<Run> results;
        for (int r = 0; r < runs; ++r) results.push_back(Import(pictures[p], folder, slices));
        const bool played = std::all_of(results.begin(), results.end(), [](const Run& run) { return run.played; });
        const double longest = Median(results, &Run::longestMs);
        const double shown = Median(results, &Run::shownMs);
        const double ready = Median(results, &Run::readyMs);
        const std::uintmax_t stored = Median(results, &Run::storedBytes);
        const double residentBefore = Median(results, &Run::residentBefore);
        const double residentAfter = Median(results, &Run::residentAfter);
        std::error_code error;
        std::printf("%s (%.1f MB)%s: %s; medians of %d runs: longest frame %.1f ms, picture on the board after %.0f ms, "
                    "ready to play after %.0f ms, stored in %.2f MB; resident %.0f MB before, %.0f MB after\n",
                    pictures[p].filename().c_str(), static_cast<double>(fs::file_size(pictures[p], error)) / 1e6,
                    slices ? " in slices" : "",
                    played ? "played" : "NOT PLAYED", runs, longest, shown, ready, static_cast<double>(stored) / 1e6,
                    residentBefore, residentAfter);
        // The limits hold for the large photo; a picture named instead is checked alike.
        if (!played || ((!own || p == 0) && (longest > kLongestFrameMs || ready > kReadyMs || stored > kStoredBytes))) {
            std::printf("  over the limits: frames at most %.0f ms, ready within %.0f ms, stored in at most %.0f MB\n",
                        kLongestFrameMs, kReadyMs, static_cast<double>(kStoredBytes) / (1024.0 * 1024.0));
            withinLimits = false;
        }
    }
    fs::remove_all(photos);
    return withinLimits ? 0 : 1;
}
