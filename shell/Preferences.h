#pragma once

#include <string>

#include "shell/PreferencesDocument.h"

// The player's settings of this desktop game, kept in "preferences.xml" beside the user
// data document (which keeps its own fields untouched). They are settings, not data: clearing
// the player's data leaves them.
namespace shell {

class Preferences {
public:
    static inline const std::string& FileName = kPreferencesFileName;

    // The values in force: the defaults until Load().
    static const PreferenceValues& Current();
    // Reads the file once per process; later calls keep what is in memory.
    static void Load();
    // Changes one value and saves the whole file; false when the file was not written
    // (the value still holds in memory).
    static bool Change(const PreferenceValues& values);
    static std::string FilePath();
    // As at the start of a process: defaults, not loaded.
    static void ResetStatics();
};

// Frame counts and pauses of the board's animations at the chosen speed: scaled by 0, 1
// or 0.5 and rounded up to whole frames; 0 means the move happens at once.
int AnimationFrames(int frames);
double AnimationSeconds(double seconds);

}  // namespace shell
