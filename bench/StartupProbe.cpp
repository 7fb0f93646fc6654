// Start-up as a player meets it: launches the real game in a window (run it under Xvfb or
// on a desktop) and measures from the launch to the first drawn frame of the home screen
// (which the game draws only once its cards are filled in),
// with the resident memory of the whole process at that frame, as the median of several runs.
//
//   xvfb-run -a startup_probe path/to/verotile [RUNS]    (9 measured runs by default)
//
// A first, unmeasured run fills the page cache; every run shares one prepared data folder
// whose tutorial is passed, so the game goes from loading to home.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/ParseNumber.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "shell/Verotile_UserData.h"

extern char** environ;

namespace {

struct Sample {
    double startupMs = 0.0;
    double rssMb = 0.0;
};

std::optional<double> Field(const std::string& line, const std::string& name) {
    const std::size_t at = line.find(name + "=");
    if (at == std::string::npos) return std::nullopt;
    const std::size_t start = at + name.size() + 1;
    const std::size_t end = line.find_first_of(" \n", start);
    return engine::ParseFloat<double>(line.substr(start, end == std::string::npos ? end : end - start)).optional();
}

// One launch; its standard output carries the report of the first home frame.
std::optional<Sample> Launch(const std::string& game, const std::string& dataDir) {
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> arguments = {game, "--data-dir", dataDir, "--measure-start", "home"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const double launched =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, game.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string output;
    char buffer[512];
    for (ssize_t got; spawned == 0 && (got = ::read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, got);
    ::close(out[0]);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    ::waitpid(child, &status, 0);
    const auto clock = Field(output, "clock_ms");
    const auto rss = Field(output, "rss_mb");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !clock || !rss) return std::nullopt;
    return Sample{*clock - launched, *rss};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: startup_probe path/to/verotile [RUNS]\n");
        return 2;
    }
    const std::string game = std::filesystem::absolute(argv[1]).string();
    const auto runs = argc == 3 ? engine::ParseInt<int>(argv[2]).optional() : std::optional<int>(9);
    if (!runs || *runs < 1) {
        std::fprintf(stderr, "startup_probe: RUNS must be a positive whole number\n");
        return 2;
    }

    char folder[] = "/tmp/startup-probe-XXXXXX";
    if (::mkdtemp(folder) == nullptr) {
        std::perror("startup_probe: mkdtemp");
        return 1;
    }
    engine::Log::SetEchoToStderr(false);
    engine::DataFolder::SetOverride(folder);
    Verotile_UserData::loadUserData();
    Verotile_UserData::SetBeginnerPassed(true);

    std::vector<double> times, memory;
    int code = 0;
    for (int run = 0; run <= *runs; ++run) {
        const std::optional<Sample> sample = Launch(game, folder);
        if (!sample) {
            std::fprintf(stderr, "startup_probe: run %d did not report its first home frame "
                                 "(is there a display? try xvfb-run -a)\n", run);
            code = 1;
            break;
        }
        if (run == 0) continue;  // the page cache warms up
        times.push_back(sample->startupMs);
        memory.push_back(sample->rssMb);
        std::printf("run %d: %.1f ms, %.1f MB\n", run, sample->startupMs, sample->rssMb);
    }
    if (code == 0) {
        std::printf("launch to the first drawn home frame: median %.1f ms of %d runs; resident memory then: "
                    "median %.1f MB\n", Median(times), *runs, Median(memory));
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return code;
}
