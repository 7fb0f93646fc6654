/*
 * Records a stop signal in a flag that World::Tick polls after each frame, since a handler may do
 * little more.
 */
#include "engine/scene/StopSignal.h"

#include <csignal>

namespace engine {
namespace {

volatile std::sig_atomic_t gCaught = 0;

void OnStopSignal(int signal) { gCaught = signal; }

}  // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores that signal's default action once it is caught, so repeating it ends
    // the process.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int StopSignalCaught() { return gCaught; }

void ClearStopSignal() { gCaught = 0; }

}  // namespace engine
