#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Child processes without a shell: arguments go to the program as they are, so no
// text from outside can change what runs.

// True when `program` is an executable on PATH.
bool IsProgramAvailable(const std::string& program);

struct ProcessResult {
    int exitCode = -1;   // -1 when the program could not be started or was killed
    std::string output;  // what it wrote to standard output
};

// Runs the program to its end and returns its exit code and standard output.
ProcessResult RunProcess(const std::vector<std::string>& arguments);

// Starts the program and does not wait for it; false when it could not be started.
bool StartDetachedProcess(const std::vector<std::string>& arguments);

}  // namespace engine
