#pragma once

#include <functional>

namespace engine {

// SIGTERM and SIGINT end the process as a quit does: the world quits at the end of the
// frame that runs when one arrives. A second one ends the process at once, in case
// that frame never ends.
void CatchStopSignals();
// The signal that asked to stop, or 0.
int StopSignalCaught();
// Forgets a caught signal (tests).
void ClearStopSignal();
// Calls `wake` on a thread of its own after each caught stop signal, so that a wait a
// signal does not end (SDL's event wait) ends at once; it replaces the previous one.
void WakeOnStopSignal(std::function<void()> wake);

}  // namespace engine
