#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/base/Result.h"

// The text of "preferences.xml", the player's settings of this desktop game.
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

inline const std::string kPreferencesFileName = "preferences.xml";

// The document's text, and back. A document that is not well-formed or has no root is an
// error (the file is damaged); a single value that cannot be used falls back to its default
// with a log line, so that one bad field does not cost the others.
std::string EncodePreferences(const PreferenceValues& values);
engine::Result<PreferenceValues> DecodePreferences(std::span<const std::uint8_t> bytes);

}  // namespace shell
