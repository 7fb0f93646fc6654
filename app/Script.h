#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"
#include "engine/render/HeadlessRunner.h"
#include "engine/ui/Input.h"

namespace app {

// One line of a headless script. Coordinates and distances are canvas units, origin
// at the bottom-left of the canvas, y up.
struct ScriptCommand {
    enum class Kind {
        Frames,          // frames N
        Tap,             // tap X Y
        Drag,            // drag X1 Y1 X2 Y2 FRAMES
        Key,             // key [shift+][ctrl+]NAME
        KeyDown,         // key-down NAME: pressed and held from the next frame
        KeyUp,           // key-up NAME: released on the next frame
        Shot,            // shot FILE.png
        ExpectScene,     // expect-scene NAME
        Quit,            // quit
        TapObject,       // tap-object NAME
        DragObject,      // drag-object NAME DX DY FRAMES
        ExpectActive,    // expect-active NAME
        ExpectInactive,  // expect-inactive NAME
        ExpectText,      // expect-text NAME TEXT
        DragBlock,       // drag-block HOME KX KY FRAMES
        ExpectBoard,     // expect-board LIST
        Call,            // call COMPONENT.OPERATION [INT]
        Type,            // type TEXT
        TapIf,           // tap-if NAME
        Pick,            // pick FILE
        ReportMemory,    // report-memory LABEL
        Resize,          // resize WIDTH HEIGHT
    };
    Kind kind = Kind::Frames;
    int line = 0;
    std::vector<float> numbers;
    std::optional<int> argument;  // call's number
    std::string name;  // scene, object name or path, file
    std::string text;
    engine::Key key = engine::Key::None;
    unsigned modifiers = engine::kModNone;
};

// Blank lines and lines starting with "#" are skipped. A name or a text with spaces
// may be written in double quotes. The whole script is checked before anything runs;
// an error reads "SOURCE:LINE: reason".
engine::Result<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string_view source);

// Runs the commands in order. A failure prints "SOURCE:LINE: reason" to `errors` and
// stops the run with exit code 1; otherwise the result is 0 (also after "quit").
int RunScript(const std::vector<ScriptCommand>& commands, engine::HeadlessRunner& runner,
              std::string_view source, std::ostream& errors);

}  // namespace app
