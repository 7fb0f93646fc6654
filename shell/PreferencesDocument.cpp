/*
 * Turns the preference values into XML text and back. Decoding starts from the default values and
 * overwrites those the document states in usable form, so a missing element quietly keeps its
 * default, while an unusable one is logged through Fallback and keeps it too. The same names and
 * limits must hold on both sides, or saved text would not read back as the values it came from.
 */
#include "shell/PreferencesDocument.h"

#include <pugixml.hpp>

#include <array>
#include <sstream>
#include <string_view>

#include "engine/base/ParseNumber.h"
#include "engine/io/Log.h"
#include "shell/UserDataText.h"

namespace shell {
namespace {

// Serves both writing and reading, so a name that is written is also one that is recognised. A
// speed added to the enum needs a row here, or encoding leaves its element out and the next load
// gives the default.
constexpr std::array<std::pair<AnimationSpeed, std::string_view>, 3> kSpeedNames{{
    {AnimationSpeed::Off, "off"},
    {AnimationSpeed::Normal, "normal"},
    {AnimationSpeed::Fast, "fast"},
}};
// Stands in the file for the empty language string in memory; the two are exchanged on writing and
// reading.
constexpr std::string_view kSystemLanguage = "system";
// These match the table names in LanguageManager exactly; another spelling in the file is refused.
constexpr std::array<std::string_view, 3> kLanguages{"English", "ChineseSimplified", "ChineseTraditional"};
// A window smaller than the game's own minimum, or larger than any display, is an edit.
constexpr int kLeastWindowWidth = 180;
constexpr int kLeastWindowHeight = 320;
constexpr int kMostWindowSide = 16384;
constexpr int kMostWindowOffset = 65536;

void Fallback(const char* element, const std::string& text, const char* why) {
    engine::Log::Error("preferences: " + std::string(element) + " \"" + text + "\" " + why +
                       "; the default is used");
}

float ReadVolume(const pugi::xml_node& root, const char* element, float fallback) {
    const pugi::xml_node node = root.child(element);
    if (!node) return fallback;
    const std::string text = node.text().get();
    // The range is checked before narrowing to float: 1.00000001 is refused here, though as a
    // float it would round to 1 and pass.
    const auto wide = user_data_text::ParseWideNumber(text);
    // Comparisons fail for NaN, so it falls back too.
    if (!wide || !(*wide >= 0.0 && *wide <= 1.0)) {
        Fallback(element, text, "is no volume from 0 to 1");
        return fallback;
    }
    return static_cast<float>(*wide);
}

// Both limits are inclusive: with a least width of 180, 180 passes and 179 gives nothing. Logging
// is left to the caller, which knows the whole element.
std::optional<int> ReadInt(const pugi::xml_node& node, const char* attribute, int least, int most) {
    const auto value = engine::ParseInt<int>(std::string_view(node.attribute(attribute).value()));
    if (!value || *value < least || *value > most) return std::nullopt;
    return *value;
}

// The place is taken whole or not at all, since a valid position with an unusable size would
// describe no window. Negative offsets are allowed, because a display can lie left of or above the
// main one.
std::optional<WindowPlace> ReadWindow(const pugi::xml_node& root) {
    const pugi::xml_node node = root.child("window");
    if (!node) return std::nullopt;
    const auto x = ReadInt(node, "x", -kMostWindowOffset, kMostWindowOffset);
    const auto y = ReadInt(node, "y", -kMostWindowOffset, kMostWindowOffset);
    const auto width = ReadInt(node, "width", kLeastWindowWidth, kMostWindowSide);
    const auto height = ReadInt(node, "height", kLeastWindowHeight, kMostWindowSide);
    if (!x || !y || !width || !height) {
        std::ostringstream text;
        // The log shows the element as it stands in the file, on one line, so the offending
        // attribute can be seen.
        node.print(text, "", pugi::format_raw);
        Fallback("window", text.str(), "is no window place");
        return std::nullopt;
    }
    return WindowPlace{*x, *y, *width, *height};
}

}  // namespace

std::string EncodePreferences(const PreferenceValues& values) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("preferences");
    for (const auto& [speed, name] : kSpeedNames) {
        if (speed == values.animation)
            root.append_child("animation_speed").text().set(std::string(name).c_str());
    }
    // The temporary string lives until the end of this statement, and pugixml copies the text
    // before then.
    root.append_child("language")
        .text()
        .set(values.language.empty() ? std::string(kSystemLanguage).c_str() : values.language.c_str());
    root.append_child("music_volume").text().set(user_data_text::FormatFloat(values.musicVolume).c_str());
    root.append_child("sound_volume").text().set(user_data_text::FormatFloat(values.soundVolume).c_str());
    // Without a place no element is written, which reads back as no place and logs nothing.
    if (values.window) {
        pugi::xml_node window = root.append_child("window");
        window.append_attribute("x") = values.window->x;
        window.append_attribute("y") = values.window->y;
        window.append_attribute("width") = values.window->width;
        window.append_attribute("height") = values.window->height;
    }
    std::ostringstream text;
    document.save(text, "  ");
    return text.str();
}

engine::Result<PreferenceValues> DecodePreferences(std::span<const std::uint8_t> bytes) {
    pugi::xml_document document;
    // load_buffer parses a copy, so the caller's bytes stay unchanged.
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
        return engine::Error{"not well-formed XML at byte " + std::to_string(parsed.offset) + ": " +
                             parsed.description()};
    }
    const pugi::xml_node root = document.child("preferences");
    if (!root) return engine::Error{"it has no \"preferences\" element"};

    PreferenceValues values;
    if (const pugi::xml_node speed = root.child("animation_speed")) {
        const std::string text = speed.text().get();
        bool known = false;
        for (const auto& [value, name] : kSpeedNames) {
            // The comparison is exact: "fast" is known, "Fast" falls back.
            if (text == name) {
                values.animation = value;
                known = true;
            }
        }
        if (!known) Fallback("animation_speed", text, "is not off, normal or fast");
    }
    if (const pugi::xml_node language = root.child("language")) {
        const std::string text = language.text().get();
        // "system" counts as known but assigns nothing, leaving the language empty.
        bool known = text == kSystemLanguage;
        for (const std::string_view name : kLanguages) {
            if (text == name) {
                values.language = text;
                known = true;
            }
        }
        if (!known) Fallback("language", text, "is not a language of the game");
    }
    values.musicVolume = ReadVolume(root, "music_volume", values.musicVolume);
    values.soundVolume = ReadVolume(root, "sound_volume", values.soundVolume);
    values.window = ReadWindow(root);
    return values;
}

}  // namespace shell
