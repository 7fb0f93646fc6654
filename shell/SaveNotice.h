#pragma once

#include <functional>
#include <string>

// Tells the player in words when the game's files cannot be saved: once for a cause
// (a full disk, a read-only folder...), and again only when the cause changes, however
// many saves fail. Only files in the data folder count; every other write (an export
// into a folder the player picked) says how it went itself.
namespace shell {

void WatchSaves(std::function<void(const std::string& text)> tell);
// Tells a failure that came before the language tables were loaded, in their words.
void TellPendingSaveFailure();
// Stops watching and forgets what was told, as at the start of a process.
void ForgetSaveFailures();

}  // namespace shell
