#pragma once

#include <string>

namespace app {

// "startup_ms=… rss_mb=… clock_ms=…": the time since the kernel started this process
// (loading the program and its libraries included; to 10 ms), the resident memory of the
// whole process, and the monotonic clock now, from which a launcher measures exactly.
std::string StartupReport();

// The resident memory of the whole process (VmRSS), in megabytes; -1 when unknown.
double ResidentMegabytes();
// Seconds since the kernel started this process; -1 when unknown.
double ProcessAgeSeconds();

}  // namespace app
