/*
 * Takes the process's age and resident memory from Linux's /proc and joins them with the monotonic
 * clock into one line of text.
 */
#include "app/StartupReport.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace app {

// Seconds since the kernel started this process: the uptime less field 22 of its stat line.
double ProcessAgeSeconds() {
    std::ifstream statFile("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(statFile)), {});
    // The program name in parentheses may itself hold spaces or ")", so fields are counted from
    // the last ")"; what follows it starts at field 3.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int index = 3; index <= 22 && fields >> field; ++index) {
        if (index < 22) continue;
        std::ifstream uptimeFile("/proc/uptime");
        double uptime = 0.0;
        if (!(uptimeFile >> uptime)) return -1.0;
        // Field 22 counts clock ticks since boot: at 100 ticks a second, 250000 is 2500 s, so an
        // uptime of 2512.34 gives 12.34.
        return uptime - std::stod(field) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }
    return -1.0;
}

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The kernel writes kB, so 204800 becomes 200.0; stod skips the leading blanks and stops
        // before the unit.
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return -1.0;
}

std::string StartupReport(bool complete) {
    // steady_clock is CLOCK_MONOTONIC, the same for every process of the machine.
    const double clockMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    char text[112];
    // An unknown age shows as startup_ms=-1000, unknown memory as rss_mb=-1.0.
    std::snprintf(text, sizeof text, "startup_ms=%.0f rss_mb=%.1f clock_ms=%.3f complete=%d", ProcessAgeSeconds() * 1000.0,
                  ResidentMegabytes(), clockMs, complete ? 1 : 0);
    return text;
}

}  // namespace app
