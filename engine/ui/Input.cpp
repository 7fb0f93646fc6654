/*
 * Parses key names into keys and chords, and answers queries about the keyboard and pointers. The
 * queries hold no state of their own: each looks up the current UI system's input state afresh,
 * and without one they report nothing held, pressed or touched.
 */
#include "engine/ui/Input.h"

#include <array>
#include <utility>

#include "engine/ui/UiSystem.h"

namespace engine {

std::optional<Key> KeyFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Key>, 16> kNamed{{
        {"escape", Key::Escape},
        {"back", Key::Escape},
        {"return", Key::Return},
        {"enter", Key::Return},
        {"space", Key::Space},
        {"backspace", Key::Backspace},
        {"tab", Key::Tab},
        {"left", Key::Left},
        {"right", Key::Right},
        {"up", Key::Up},
        {"down", Key::Down},
        {"esc", Key::Escape},
        {"f1", Key::F1},
        {"f11", Key::F11},
        {"?", Key::Slash},
        {"/", Key::Slash},
    }};
    for (const auto& [keyName, key] : kNamed) {
        if (name == keyName) return key;
    }
    // Lower-case letters and digits are cast directly, so their Key values must equal their
    // character codes. Upper-case names match nothing.
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'))) {
        return static_cast<Key>(name[0]);
    }
    return std::nullopt;
}

// Strips prefixes in whatever order they come: "ctrl+shift+f1" gathers both modifiers and leaves
// "f1". A bare "shift+" leaves an empty name, which is no key, so the whole chord fails.
std::optional<KeyChord> KeyChordFromName(std::string_view name) {
    KeyChord chord;
    for (;;) {
        if (name.starts_with("shift+")) {
            chord.modifiers |= kModShift;
            name.remove_prefix(6);
        } else if (name.starts_with("ctrl+")) {
            chord.modifiers |= kModCtrl;
            name.remove_prefix(5);
        } else {
            break;
        }
    }
    const std::optional<Key> key = KeyFromName(name);
    if (!key) return std::nullopt;
    chord.key = *key;
    return chord;
}

namespace {

const InputState* State() {
    UiSystem* ui = UiSystem::Current();
    return ui != nullptr ? &ui->input() : nullptr;
}

}  // namespace

Vector2 Input::mousePosition() {
    const InputState* state = State();
    return state != nullptr ? state->pointerPosition : Vector2{};
}

bool Input::GetKey(Key key) {
    const InputState* state = State();
    return state != nullptr && state->held.count(key) != 0;
}

bool Input::GetKeyDown(Key key) {
    const InputState* state = State();
    return state != nullptr && state->pressedThisFrame.count(key) != 0;
}

bool Input::GetKeyDown(Key key, unsigned modifiers) {
    const InputState* state = State();
    if (state == nullptr || state->pressedThisFrame.count(key) == 0) return false;
    const auto held = state->pressModifiers.find(key);
    // Compares with the modifiers recorded for the press, and exactly: a press with ctrl and shift
    // does not answer a query for ctrl alone. A press without a record counts as unmodified.
    return (held != state->pressModifiers.end() ? held->second : kModNone) == modifiers;
}

bool Input::GetKeyRepeat(Key key, unsigned modifiers) {
    const InputState* state = State();
    if (state == nullptr) return false;
    const auto repeated = state->repeatedThisFrame.find(key);
    // Repeats are kept apart from first presses, so a caller wanting both must also ask
    // GetKeyDown.
    return repeated != state->repeatedThisFrame.end() && repeated->second == modifiers;
}

bool Input::AnyKeyDownOrRepeat() {
    const InputState* state = State();
    return state != nullptr && (!state->pressedThisFrame.empty() || !state->repeatedThisFrame.empty());
}

bool Input::GetKeyUp(Key key) {
    const InputState* state = State();
    return state != nullptr && state->releasedThisFrame.count(key) != 0;
}

int Input::touchCount() {
    const InputState* state = State();
    return state != nullptr ? static_cast<int>(state->pointersDown.size()) : 0;
}

bool Input::multiTouchEnabled() {
    const InputState* state = State();
    // Without a UI system multi-touch reads as enabled.
    return state == nullptr || state->multiTouchEnabled;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    // Without a UI system the setting is dropped, not kept for a later one.
    if (UiSystem* ui = UiSystem::Current()) ui->input().multiTouchEnabled = enabled;
}

}  // namespace engine
