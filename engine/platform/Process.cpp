/*
 * Starts other programs through posix_spawnp with an argument list and no shell, so spaces and
 * quotes in an argument need no escaping. RunProcess waits and collects standard output;
 * StartDetachedProcess lets the program live on by itself. Both give the program an empty standard
 * input.
 */
#include "engine/platform/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>

extern char** environ;

namespace engine {
namespace {

// The pointers borrow from `arguments`, which must outlive the result and stay unchanged. The
// closing nullptr marks the end of the list for the spawn call.
std::vector<char*> ArgumentVector(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

int WaitFor(pid_t pid) {
    int status = 0;
    // A signal can interrupt the wait, which is then repeated. An exit with code 3 gives 3; a
    // program killed by a signal gives -1.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool IsProgramAvailable(const std::string& program) {
    if (program.empty()) return false;
    // A name with a slash is a path and is tested as it stands, without a search through PATH.
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (folder.empty()) continue;
        const std::string candidate = (std::filesystem::path(folder) / program).string();
        if (::access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

ProcessResult RunProcess(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return {};
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The child's output is tied to the pipe first; then both original ends can be closed in it.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    auto argv = ArgumentVector(arguments);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    ProcessResult result;
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return result;
    }
    char buffer[4096];
    for (;;) {
        // Reading ends when no write end is open, which is why the parent closed its own above.
        // The output is drained before the wait, since a child blocked on a full pipe would never
        // exit.
        const ssize_t count = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        result.output.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(pipeEnds[0]);
    result.exitCode = WaitFor(pid);
    return result;
}

bool StartDetachedProcess(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    // A double fork: the grandchild runs the program, the child exits at once, so
    // nothing is left for us to reap.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> viaSetsid{"setsid", "-f"};
    viaSetsid.insert(viaSetsid.end(), arguments.begin(), arguments.end());
    auto argv = ArgumentVector(viaSetsid);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    // This is the exit code of setsid, which returns at once; how the program itself ends is not
    // reported.
    return WaitFor(pid) == 0;
}

}  // namespace engine
