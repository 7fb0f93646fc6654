#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/math/Vector2.h"

namespace engine {

// Keys the game reads. Letters and digits carry their lower-case character code.
// Escape also stands for the Android back key: both mean "back".
enum class Key : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Slash = '/',  // the "?" key on most layouts
    Num0 = '0',
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Left = 256,
    Right,
    Up,
    Down,
    F1 = 300,
    F11 = 310,
};

// Modifiers held with a key press, as a mask. Ctrl also stands for the Mac's Command key.
enum KeyModifier : unsigned { kModNone = 0, kModShift = 1, kModCtrl = 2 };

// "escape", "back", "c", "return", "space", "f1", "?", ...; nothing for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

struct KeyChord {
    Key key = Key::None;
    unsigned modifiers = kModNone;
};
// A key name with "shift+" and "ctrl+" in front in any order ("ctrl+shift+z"); nothing
// for an unknown key or modifier.
std::optional<KeyChord> KeyChordFromName(std::string_view name);

// Raw input as the window or a script delivers it, queued until the next frame.
struct PointerInput {
    enum class Phase { Down, Move, Up };
    Phase phase = Phase::Down;
    int pointerId = -1;  // -1 the mouse, 0.. fingers
    Vector2 position;    // screen pixels, origin bottom-left, y up
    bool touch = false;  // a finger: it leaves the screen when lifted
};
struct KeyInput {
    Key key = Key::None;
    bool down = true;
    bool repeat = false;  // a held key's repeat: only the focused field sees it
    unsigned modifiers = kModNone;
};
// Text typed on a keyboard, as UTF-8; it goes to the focused field.
struct TextInput {
    std::string text;
};
struct WheelInput {
    Vector2 position;
    float steps = 0.0f;  // positive away from the user
};
using InputEvent = std::variant<PointerInput, KeyInput, WheelInput, TextInput>;

// This frame's input state, kept by the UI system.
struct InputState {
    Vector2 pointerPosition;
    std::set<Key> held;
    std::set<Key> pressedThisFrame;
    std::map<Key, unsigned> pressModifiers;  // of the keys pressed this frame
    std::map<Key, unsigned> repeatedThisFrame;  // a held key's repeats, with their modifiers
    std::set<Key> releasedThisFrame;
    std::set<int> pointersDown;
    bool multiTouchEnabled = true;
};

// The game's view of input: the current UI system's state, or nothing when there is none.
class Input {
public:
    static Vector2 mousePosition();
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    // Pressed this frame with exactly these modifiers held.
    static bool GetKeyDown(Key key, unsigned modifiers);
    // Repeated by the system this frame while held, with exactly these modifiers.
    static bool GetKeyRepeat(Key key, unsigned modifiers);
    static bool GetKeyUp(Key key);
    // Some key was pressed or repeated this frame: lets a reader skip costly checks on the
    // frames without one, which are nearly all.
    static bool AnyKeyDownOrRepeat();
    static int touchCount();
    // Off: only the first finger on the screen counts until it is lifted.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace engine
