#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/base/Result.h"

// The player's settings of this desktop game, kept in "preferences.xml" beside the user
// data document (which keeps its own fields untouched). They are settings, not data: clearing
// the player's data leaves them.
namespace shell {

enum class AnimationSpeed { Off, Normal, Fast };

// The window's place on the desktop, in screen coordinates.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowPlace&) const = default;
};

struct PreferenceValues {
    AnimationSpeed animation = AnimationSpeed::Normal;
    // Empty: the device's language; otherwise one of the game's three table names.
    std::string language;
    // 1 plays every source at the full volume the game was made with.
    float musicVolume = 1.0f;
    float soundVolume = 1.0f;
    std::optional<WindowPlace> window;
    bool operator==(const PreferenceValues&) const = default;
};

// The document's text, and back. A document that is not well-formed or has no root is an
// error (the file is damaged); a single value that cannot be used falls back to its default
// with a log line, so that one bad field does not cost the others.
std::string EncodePreferences(const PreferenceValues& values);
engine::Result<PreferenceValues> DecodePreferences(std::span<const std::uint8_t> bytes);

class Preferences {
public:
    static inline const std::string FileName = "preferences.xml";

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
