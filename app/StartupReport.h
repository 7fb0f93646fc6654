#pragma once

#include <string>

namespace app {

// "startup_ms=… rss_mb=… clock_ms=… complete=0|1": the time since the kernel started this
// process (loading the program and its libraries included; to 10 ms), the resident memory
// of the whole process, the monotonic clock now, from which a launcher measures exactly,
// and whether the scene shown had finished filling itself in.
std::string StartupReport(bool complete);

// The resident memory of the whole process (VmRSS), in megabytes; -1 when unknown.
double ResidentMegabytes();
// Seconds since the kernel started this process; -1 when unknown.
double ProcessAgeSeconds();

}  // namespace app
