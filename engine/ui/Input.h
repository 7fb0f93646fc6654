#pragma once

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
};

// "escape", "back", "c", "return", "space", ...; nothing for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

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
    static bool GetKeyUp(Key key);
    static int touchCount();
    // Off: only the first finger on the screen counts until it is lifted.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace engine
