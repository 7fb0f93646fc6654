// Measures start-up as a player meets it: from the start of the process to the first
// frame of the home screen, on the real clock, with the real scenes and content, and the
// resident memory at that moment. Run it several times and quote the median.
//
//   startup_probe DATA_DIR     prints "startup_ms=… rss_mb=…"
//
// The first run in a new DATA_DIR marks the tutorial as passed and exits, so that every
// measured run opens the home screen.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/scene/World.h"
#include "screens/GameScenes.h"
#include "shell/GameConstValue.h"
#include "shell/Verotile_UserData.h"

namespace {

// Seconds since the kernel started this process.
double ProcessAgeSeconds() {
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), {});
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int index = 3; index <= 22 && fields >> field; ++index) {
        if (index == 22) {
            std::ifstream uptimeFile("/proc/uptime");
            double uptime = 0.0;
            uptimeFile >> uptime;
            return uptime - std::stod(field) / static_cast<double>(::sysconf(_SC_CLK_TCK));
        }
    }
    return -1.0;
}

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return -1.0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto mainEntered = std::chrono::steady_clock::now();
    const double ageAtMain = ProcessAgeSeconds();
    if (argc != 2) {
        std::fprintf(stderr, "usage: startup_probe DATA_DIR\n");
        return 2;
    }
    engine::Log::SetEchoToStderr(false);
    engine::DataFolder::SetOverride(argv[1]);
    engine::DataFolder::Ensure();
    if (!std::ifstream(GameConstValue::GetUserDataXmlFileNameLocally())) {
        Verotile_UserData::loadUserData();
        Verotile_UserData::SetBeginnerPassed(true);
        std::printf("prepared %s: the tutorial counts as passed\n", argv[1]);
        return 0;
    }

    engine::World world(engine::ClockMode::Real);
    engine::HeadlessRunner runner(world, {1080.0f, 1920.0f});
    RegisterGameScenes(world);
    world.LoadSceneNow(GameConstValue::SceneNameLoading);
    const auto deadline = mainEntered + std::chrono::seconds(30);
    while (world.sceneName() != GameConstValue::SceneNameHome && std::chrono::steady_clock::now() < deadline) {
        runner.RunFrames(1);
    }
    if (world.sceneName() != GameConstValue::SceneNameHome) {
        std::fprintf(stderr, "home was not reached within 30 s\n");
        return 1;
    }
    runner.RunFrames(1);  // the first frame of home
    const double sinceMain = std::chrono::duration<double>(std::chrono::steady_clock::now() - mainEntered).count();
    std::printf("startup_ms=%.1f rss_mb=%.1f\n", (ageAtMain + sinceMain) * 1000.0, ResidentMegabytes());
    return 0;
}
