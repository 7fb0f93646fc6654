/*
 * Runs a text script against a headless runner in two stages. ParseScript first turns the whole
 * text into typed commands and stops at the first bad line, so a typo at the end is reported
 * before anything is tapped; RunScript then carries the commands out in order. A table of shapes
 * drives the parse by telling how many arguments a command word takes and which are numbers, and
 * Run relies on those counts when it indexes the numbers. Run reports failure as a string, empty
 * for success, and RunScript puts the source and line number in front of it.
 */
#include "app/Script.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "app/CommandLine.h"
#include "app/StartupReport.h"
#include "engine/base/ParseNumber.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "play/GameLogicBase.h"

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

// A word of the script or the scene in quotes, for a message; a long one is cut, so
// that an error on a huge word stays one readable line.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 120;
    // The engine's function of the same name does the quoting; without the prefix this would call
    // itself without end.
    if (text.size() <= kShown) return engine::Quoted(text);
    // The limit counts bytes, and text[cut] is the first byte left out. While that is a UTF-8
    // continuation byte the cut moves back: a three-byte character at offsets 119 to 121 moves it
    // from 120 to 119.
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return engine::Quoted(text.substr(0, cut)) + "… (" + std::to_string(text.size()) + " bytes)";
}

// The offset is kept because commands that end in free text take the rest of the line as written,
// not the separate words. For a quoted word it points at the opening quote.
struct Token {
    std::string text;
    std::size_t start = 0;  // offset in the line
};

// Splits at spaces and tabs, except inside quotes that open at the start of a word. There is no
// escape for a quote, and "" gives an empty token, so later checks cannot assume a word has
// characters.
engine::Result<std::vector<Token>> Tokenize(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        Token token{{}, i};
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return engine::Error{"a quote is not closed"};
            token.text = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            // A quote in the middle of a word is an ordinary character here: ab"c d" becomes the
            // two words ab"c and d".
            const std::size_t end = line.find_first_of(" \t", i);
            token.text =
                std::string(line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
            i = end == std::string_view::npos ? line.size() : end;
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

std::optional<float> ParseFrameCount(const std::string& text, int least) {
    const auto whole = engine::ParseInt<int>(text);
    // A float holds whole numbers exactly up to 16,777,216, so under this limit the count survives
    // being stored among the other numbers and cast back to int in Run.
    if (!whole || *whole < least || *whole > 10'000'000) return std::nullopt;
    return static_cast<float>(*whole);
}

// "3,0,1,2" as numbers; nothing when any item is not a whole number.
std::optional<std::vector<int>> ParseBoardList(std::string_view text) {
    std::vector<int> cells;
    std::size_t at = 0;
    // With <= an empty item after a last comma is still parsed: "3,0," leaves at on 4, which
    // equals the size, and does not end the loop unnoticed.
    while (at <= text.size()) {
        // Without a further comma, find gives npos and min turns it into the end of the text. For
        // "3,0" the second item ends at 3, at becomes 4 and the loop stops.
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const auto value = engine::ParseInt<int>(text.substr(at, comma - at));
        if (!value) return std::nullopt;
        cells.push_back(*value);
        at = comma + 1;
    }
    return cells;
}

// Writes the form ParseBoardList reads, so a board shown in a failure message can be copied into
// an expect-board line.
std::string JoinBoard(const std::vector<int>& cells) {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(cells[i]);
    }
    return text;
}

// The board of the current play scene: its first active controller.
GameLogicBase* PlayBoard(engine::World& world) {
    // Searched again for each command that needs it, so a scene change between two lines is
    // noticed. The pointer is borrowed from the world and should not be kept.
    const std::vector<GameLogicBase*> found = world.FindComponents<GameLogicBase>();
    return found.empty() ? nullptr : found.front();
}

// One row of the command table. From numbersFrom on, every argument is a number: drag-object has
// 1, so in "drag-object Knob 10 0 5" the name is Knob and the numbers are 10, 0 and 5.
struct Shape {
    Kind kind;
    int arguments;    // after the command word; -1: NAME and a text; -2: a text
    int numbersFrom;  // index of the first numeric argument, -1 when none
    // Sends the last argument through ParseFrameCount, which refuses fractions and counts that are
    // too small or too large.
    bool lastIsFrameCount;
};

const std::map<std::string_view, Shape>& Shapes() {
    // Built on the first call and shared afterwards. The keys are views of literals, which last as
    // long as the program. A new command needs a row here, a Kind and a case in Run.
    static const std::map<std::string_view, Shape> shapes{
        {"frames", {Kind::Frames, 1, 0, true}},
        {"tap", {Kind::Tap, 2, 0, false}},
        {"drag", {Kind::Drag, 5, 0, true}},
        {"key", {Kind::Key, 1, -1, false}},
        {"key-down", {Kind::KeyDown, 1, -1, false}},
        {"key-up", {Kind::KeyUp, 1, -1, false}},
        {"shot", {Kind::Shot, 1, -1, false}},
        {"expect-scene", {Kind::ExpectScene, 1, -1, false}},
        {"quit", {Kind::Quit, 0, -1, false}},
        {"tap-object", {Kind::TapObject, 1, -1, false}},
        {"drag-object", {Kind::DragObject, 4, 1, true}},
        {"expect-active", {Kind::ExpectActive, 1, -1, false}},
        {"expect-inactive", {Kind::ExpectInactive, 1, -1, false}},
        {"expect-text", {Kind::ExpectText, -1, -1, false}},
        {"drag-block", {Kind::DragBlock, 4, 0, true}},
        {"expect-board", {Kind::ExpectBoard, 1, -1, false}},
        {"call", {Kind::Call, 1, -1, false}},
        {"type", {Kind::Type, -2, -1, false}},
        {"tap-if", {Kind::TapIf, 1, -1, false}},
        {"pick", {Kind::Pick, 1, -1, false}},
        {"report-memory", {Kind::ReportMemory, 1, -1, false}},
        {"resize", {Kind::Resize, 2, 0, false}},
    };
    return shapes;
}

// The line must hold at least one word, because the first token is used unchecked; ParseScript
// skips blank lines before calling. What can be judged without a world is checked here, so Run
// need not repeat it.
engine::Result<ScriptCommand> ParseLine(std::string_view line) {
    auto tokenized = Tokenize(line);
    // Free-text commands pass through here too, so a word in their text that opens a quote must
    // also close it.
    if (!tokenized) return engine::Error{tokenized.error()};
    std::vector<Token> tokens = std::move(*tokenized);
    const auto shape = Shapes().find(tokens.front().text);
    if (shape == Shapes().end()) return engine::Error{"unknown command " + Quoted(tokens.front().text)};
    ScriptCommand command;
    const Shape& s = shape->second;
    command.kind = s.kind;
    int given = static_cast<int>(tokens.size()) - 1;
    // "call Panel.Open 3" moves the 3 into argument and drops its token, so the count check below
    // sees the one argument the table lists.
    if (s.kind == Kind::Call && given == 2) {  // the optional number
        const auto value = engine::ParseInt<int>(tokens[2].text);
        if (!value) return engine::Error{value.error()};
        command.argument = *value;
        tokens.pop_back();
        given = 1;
    }
    // For free text the number of words is only a minimum, since the text may hold many. These
    // commands return before the exact count is checked.
    if (s.arguments < 0) {
        const bool named = s.arguments == -1;
        if (given < (named ? 2 : 1))
            return engine::Error{tokens.front().text + (named ? " needs a NAME and a TEXT" : " needs a TEXT")};
        if (named) command.name = tokens[1].text;
        // The text is the rest of the line as written, unquoted when quoted whole.
        std::string_view rest = line.substr(tokens[named ? 2 : 1].start);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
        // The size test keeps a lone quote from counting as a pair. Quotes preserve outer blanks
        // and allow an empty text, while say "hi" keeps its quotes because it does not begin with
        // one.
        if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
            rest = rest.substr(1, rest.size() - 2);
        command.text = std::string(rest);
        return command;
    }
    if (given != s.arguments) {
        return engine::Error{tokens.front().text + " takes " + std::to_string(s.arguments) + " argument" +
                             (s.arguments == 1 ? "" : "s") + ", not " + std::to_string(given)};
    }
    // Token 0 is the command word, so argument i - 1 is compared with the table. Numbers are
    // packed from index 0 even when a name comes first.
    for (int i = 1; i <= given; ++i) {
        const std::string& argument = tokens[static_cast<std::size_t>(i)].text;
        const bool numeric = s.numbersFrom >= 0 && i - 1 >= s.numbersFrom;
        if (!numeric) {
            // No row that gets here has more than one argument that is not a number, so a name is
            // not overwritten.
            command.name = argument;
            continue;
        }
        const bool frameCount = s.lastIsFrameCount && i == given;
        // frames accepts 0, but a drag must last at least one frame. Both branches have to be an
        // optional, so the parser's own error is dropped and the message below replaces it.
        const std::optional<float> value = frameCount ? ParseFrameCount(argument, s.kind == Kind::Frames ? 0 : 1)
                                                      : engine::ParseFloat<float>(argument).optional();
        if (!value) return engine::Error{Quoted(argument) + " is not " + (frameCount ? "a frame count" : "a number")};
        command.numbers.push_back(*value);
    }
    const bool keyed = s.kind == Kind::Key || s.kind == Kind::KeyDown || s.kind == Kind::KeyUp;
    // Key names are resolved now, so an unknown one stops the script before it starts.
    if (keyed) {
        const auto chord = engine::KeyChordFromName(command.name);
        if (!chord) return engine::Error{"unknown key " + Quoted(command.name)};
        command.key = chord->key;
        command.modifiers = chord->modifiers;
    }
    // Reached with an empty name by a line such as shot "", which has the right number of
    // arguments.
    if ((s.kind == Kind::Shot || s.kind == Kind::ExpectScene || keyed || s.kind == Kind::Pick) &&
        command.name.empty()) {
        return engine::Error{tokens.front().text + " needs a name"};
    }
    // The index was read as a float, so -1 and 1.5 get this far; Run would cut the latter to 1.
    if (s.kind == Kind::DragBlock && (command.numbers[0] < 0.0f || std::floor(command.numbers[0]) != command.numbers[0]))
        return engine::Error{"\"" + tokens[1].text + "\" is not a home index"};
    // Uses the same limits as --size. The sides are plain numbers until here, so "resize 540.5
    // 960" has to be refused now.
    if (s.kind == Kind::Resize) {
        for (const float side : command.numbers) {
            if (std::floor(side) != side || side < kLeastScreenSide || side > kMostScreenSide)
                return engine::Error{"resize needs whole pixels from " + std::to_string(kLeastScreenSide) + " to " +
                                     std::to_string(kMostScreenSide)};
        }
    }
    // Parsed only as a test and then discarded. Run parses the name again and dereferences the
    // result unchecked, which depends on this line.
    if (s.kind == Kind::ExpectBoard && !ParseBoardList(command.name))
        return engine::Error{"\"" + command.name + "\" is not a comma-separated list of home indices"};
    // Only the dot is checked; whether the component and operation exist shows when the command
    // runs.
    if (s.kind == Kind::Call && command.name.find('.') == std::string::npos)
        return engine::Error{"call needs COMPONENT.OPERATION"};
    return command;
}

// Why the command failed, or nothing.
std::string Run(const ScriptCommand& command, engine::HeadlessRunner& runner) {
    engine::World& world = runner.world();
    // The indexes used below rest on ParseLine having stored exactly as many numbers as the table
    // asks for.
    const std::vector<float>& n = command.numbers;
    auto active = [&]() -> engine::GameObject* { return world.Find(command.name); };
    auto missing = [&] { return "no active object matches " + Quoted(command.name); };
    switch (command.kind) {
        case Kind::Frames:
            runner.RunFrames(static_cast<int>(n[0]));
            return {};
        case Kind::Tap:
            runner.Tap({n[0], n[1]});
            return {};
        case Kind::Drag:
            runner.Drag({n[0], n[1]}, {n[2], n[3]}, static_cast<int>(n[4]));
            return {};
        case Kind::Key:
            runner.PressKey(command.key, command.modifiers);
            return {};
        case Kind::KeyDown:
        case Kind::KeyUp:
            // One case serves both kinds: the comparison is true for key-down and false for
            // key-up.
            runner.ui().Queue(engine::KeyInput{command.key, command.kind == Kind::KeyDown, false, command.modifiers});
            return {};
        case Kind::Shot: {
            if (const engine::Status saved = runner.SaveScreenshot(command.name); !saved)
                return "cannot save " + command.name + ": " + saved.error();
            return {};
        }
        case Kind::ExpectScene:
            if (world.sceneName() != command.name) {
                return "expected scene " + Quoted(command.name) + ", the scene is " + Quoted(world.sceneName());
            }
            return {};
        case Kind::Quit:
            // RunScript handles quit before calling Run, so this case only completes the switch.
            return {};
        case Kind::TapObject: {
            engine::GameObject* object = active();
            if (object == nullptr) return missing();
            runner.Tap(runner.CenterOnCanvas(*object));
            return {};
        }
        case Kind::DragObject: {
            engine::GameObject* object = active();
            if (object == nullptr) return missing();
            const engine::Vector2 from = runner.CenterOnCanvas(*object);
            // The two numbers are an offset from the object's centre, unlike drag, whose second
            // pair is the end point itself.
            runner.Drag(from, from + engine::Vector2{n[0], n[1]}, static_cast<int>(n[2]));
            return {};
        }
        case Kind::ExpectActive:
            if (active() != nullptr) return {};
            // The second search includes inactive objects, so the message can tell a hidden object
            // from one that does not exist.
            return world.Find(command.name, true) != nullptr ? Quoted(command.name) + " is inactive"
                                                             : missing();
        case Kind::ExpectInactive:
            if (active() != nullptr) return Quoted(command.name) + " is active";
            // A name that matches nothing is a failure too; otherwise a misspelled name would pass
            // as inactive.
            if (world.Find(command.name, true) == nullptr)
                return "no object matches " + Quoted(command.name);
            return {};
        case Kind::ExpectText: {
            engine::GameObject* object = active();
            if (object == nullptr) return missing();
            const engine::Text* label = object->GetComponentInChildren<engine::Text>();
            if (label == nullptr) return Quoted(command.name) + " has no text label";
            // The comparison is exact, including case and blanks.
            if (label->text != command.text)
                return "expected text " + Quoted(command.text) + ", found " + Quoted(label->text);
            return {};
        }
        case Kind::DragBlock: {
            GameLogicBase* board = PlayBoard(world);
            if (board == nullptr) return "no play scene board is active";
            // Blocks are looked up by object name, so the number becomes text. The cast matters:
            // to_string of the float 3 would give "3.000000".
            const std::string home = std::to_string(static_cast<int>(n[0]));
            const int index = board->GetBlockIndexByBlockObjectName(home);
            engine::GameObject* block = index < 0 ? nullptr : board->mBlockList[static_cast<std::size_t>(index)].get();
            if (block == nullptr || !block->activeInHierarchy()) return "no active block has home index " + home;
            const engine::Vector2 from = runner.CenterOnCanvas(*block);
            // The distance is counted in blocks: with blocks 200 wide, "drag-block 3 1 0 10" drags
            // block 3 by 200 across and 0 along y, over 10 frames.
            const engine::Vector2 by{n[1] * board->mBlockSize.x, n[2] * board->mBlockSize.y};
            runner.Drag(from, from + by, static_cast<int>(n[3]));
            return {};
        }
        case Kind::ExpectBoard: {
            GameLogicBase* board = PlayBoard(world);
            if (board == nullptr) return "no play scene board is active";
            const std::vector<int> expected = *ParseBoardList(command.name);
            const std::vector<int> actual = board->HomeIndices();
            // The order counts as well as the values, since the vectors are compared item by item.
            if (actual == expected) return {};
            return "the board is " + JoinBoard(actual) + ", expected " + JoinBoard(expected);
        }
        case Kind::Call:
            // The text Invoke returns is passed on as the failure, so an empty one counts as
            // success.
            return world.boundOperations().Invoke(world, command.name, command.argument);
        case Kind::Type:
            if (runner.ui().events().FocusedObject() == nullptr) return "no text field has the focus; tap one first";
            runner.Type(command.text);
            return {};
        case Kind::TapIf:
            // For long generated runs that cannot know whether a panel came up.
            if (engine::GameObject* object = active()) runner.Tap(runner.CenterOnCanvas(*object));
            return {};
        case Kind::Pick: {
            auto* platform = dynamic_cast<engine::HeadlessPlatform*>(&engine::Platform::Current());
            if (platform == nullptr) return "pick needs the headless platform";
            platform->DeliverPickedImage(command.name);
            return {};
        }
        case Kind::Resize:
            runner.Resize({n[0], n[1]});
            return {};
        case Kind::ReportMemory:
            std::printf("%s: frames=%lld wall_s=%.1f rss_mb=%.1f\n", command.name.c_str(),
                        static_cast<long long>(world.time().frameCount()), ProcessAgeSeconds(), ResidentMegabytes());
            // Output to a pipe or file is buffered, so without the flush the line could arrive
            // late or be lost if the process is killed.
            std::fflush(stdout);
            return {};
    }
    // Reached only if a Kind has no case above.
    return "unhandled command";
}

}  // namespace

// Gives all the commands or the first error, never a partial list. A text with only blanks and
// comments gives an empty list.
engine::Result<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string_view source) {
    std::vector<ScriptCommand> commands;
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int lineNumber = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        // With no newline left, min makes the end of the text the end of the line, so the last
        // line needs none.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        // Both counters advance before the continue below: otherwise a blank line would repeat
        // forever, and skipped lines would be missing from the numbers in messages.
        at = end + 1;
        ++lineNumber;
        // Tokenize splits only at spaces and tabs, so the carriage return of a Windows line ending
        // would stick to the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t first = line.find_first_not_of(" \t");
        // A # starts a comment only as the first character that is not blank; later in a line it
        // belongs to an argument.
        if (first == std::string_view::npos || line[first] == '#') continue;
        auto command = ParseLine(line.substr(first));
        if (!command) return engine::Error{std::string(source) + ":" + std::to_string(lineNumber) + ": " + command.error()};
        command->line = lineNumber;
        commands.push_back(std::move(*command));
    }
    return commands;
}

// Returns 0 when the commands run out or a quit ends them, and 1 at the first failure, after which
// nothing more is run.
int RunScript(const std::vector<ScriptCommand>& commands, engine::HeadlessRunner& runner,
              std::string_view source, std::ostream& errors) {
    for (const ScriptCommand& command : commands) {
        if (command.kind == Kind::Quit) return 0;
        if (const std::string failure = Run(command, runner); !failure.empty()) {
            // One write: the log of other threads shares the stream and must not split the line.
            std::string line(source);
            line.append(":").append(std::to_string(command.line)).append(": ").append(failure).append("\n");
            errors << line << std::flush;
            return 1;
        }
        // If the program itself asks to quit, the script ends as a success and the remaining
        // lines, expectations included, are not run.
        if (runner.world().quitRequested()) return 0;
    }
    return 0;
}

}  // namespace app
