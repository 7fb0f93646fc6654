#pragma once

namespace engine {

// SIGTERM and SIGINT end the process as a quit does: the world quits at the end of the
// frame that runs when one arrives. A second one ends the process at once, in case
// that frame never ends.
void CatchStopSignals();
// The signal that asked to stop, or 0.
int StopSignalCaught();
// Forgets a caught signal (tests).
void ClearStopSignal();

}  // namespace engine
