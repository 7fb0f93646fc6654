/*
 * Writes a won game as plain text, one field or move to a line, and reads such text back with
 * every value checked. The reader moves one Lines cursor forward through fields in a fixed order:
 * the size must come before the board and the moves, because it sets their ranges. Errors carry
 * the number of the line read last, so each check has to run before the next line is taken.
 * ParseReplay does not ask whether the moves solve the puzzle; CheckReplayRestores does that by
 * playing them through BoardAfter.
 */
#include "core/Replay.h"

#include <algorithm>
#include <cctype>

#include "engine/base/ParseNumber.h"

namespace core {
namespace {

constexpr std::string_view kMagic = "verotile-replay";
constexpr std::string_view kRow = "row";
constexpr std::string_view kColumn = "column";
constexpr std::size_t kLongestName = 64;
// A year of play: a time past it was damaged, not played.
constexpr std::int64_t kLongestTenths = 10LL * 60 * 60 * 24 * 365;

// The picture is written as a single word, so a blank or a line break in it would break the line
// format; neither passes here.
bool IsName(std::string_view text) {
    return !text.empty() && text.size() <= kLongestName && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
    });
}

// The words are views into the replay's text and live only as long as it does. Leading, trailing
// and repeated blanks give no empty words, and a tab does not separate.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    for (std::size_t start = 0; start < line.size();) {
        const std::size_t space = std::min(line.find(' ', start), line.size());
        if (space > start) words.push_back(line.substr(start, space - start));
        start = space + 1;
    }
    return words;
}

// The lines of the text, each read once in order, so that every error names its line.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}
    bool AtEnd() const { return at_ >= text_.size(); }
    int Number() const { return number_; }
    // Call only while AtEnd() is false: after a last line without a line break at_ is one past the
    // size, and substr would throw. A line break at the very end of the text does not count as one
    // more empty line.
    std::string_view Next() {
        const std::size_t end = std::min(text_.find('\n', at_), text_.size());
        std::string_view line = text_.substr(at_, end - at_);
        at_ = end + 1;
        ++number_;
        // Accepts text whose lines end in CR LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }
    engine::Error Fail(const std::string& why) const { return {"line " + std::to_string(number_) + ": " + why}; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    int number_ = 0;
};

// "KEY VALUE..." with the key checked; the values.
engine::Result<std::vector<std::string_view>> Field(Lines& lines, std::string_view key) {
    // The key is consumed with its line even when it does not match, so a failed field cannot be
    // tried again under another key.
    if (lines.AtEnd()) return lines.Fail("the file ends before \"" + std::string(key) + "\"");
    std::vector<std::string_view> words = Words(lines.Next());
    if (words.empty() || words[0] != key) return lines.Fail("\"" + std::string(key) + "\" expected");
    words.erase(words.begin());
    return words;
}

// Both bounds are inclusive. `what` only names the value in the message.
engine::Result<std::int64_t> Number(const Lines& lines, std::string_view text, std::string_view what, std::int64_t low,
                                    std::int64_t high) {
    engine::Result<std::int64_t> value = engine::ParseInt<std::int64_t>(text);
    if (!value) return lines.Fail(std::string(what) + ": " + value.error());
    if (*value < low || *value > high) {
        return lines.Fail(std::string(what) + " " + std::to_string(*value) + " is out of range");
    }
    return value;
}

// `earliest` is the time of the move before, so times may repeat but never run backwards. The
// caller has already taken the line from the cursor, so Fail names this move's line.
engine::Result<ReplayMove> ParseMove(const Lines& lines, std::string_view line, int n, std::int64_t earliest) {
    const std::vector<std::string_view> words = Words(line);
    if (words.size() != 4) return lines.Fail("a move is \"TENTHS row|column INDEX OFFSET\"");
    ReplayMove each;
    auto tenths = Number(lines, words[0], "time", earliest, kLongestTenths);
    // The hint is added to any failure of the time after a move later than 0, even to text that is
    // not a number, hence its question mark.
    if (!tenths) return engine::Error{tenths.error() + (earliest > 0 ? " (before the move above it?)" : "")};
    each.tenths = *tenths;
    if (words[1] == kRow) {
        each.move.mDir = BlockMoveDirection::Enum_Horizontal;
    } else if (words[1] == kColumn) {
        each.move.mDir = BlockMoveDirection::Enum_Verticle;
    } else {
        return lines.Fail("line " + engine::Quoted(words[1]) + " is neither row nor column");
    }
    auto index = Number(lines, words[2], "index", 0, n * n - 1);
    if (!index) return engine::Error{index.error()};
    // On a 4x4 board the index runs from 0 to 15 and the offset from -3 to 3. With 0 refused
    // below, this is what IsMoveOnBoard accepts.
    auto offset = Number(lines, words[3], "offset", 1 - n, n - 1);
    if (!offset) return engine::Error{offset.error()};
    if (*offset == 0) return lines.Fail("offset 0 moves nothing");
    each.move.mIndex = static_cast<std::int32_t>(*index);
    each.move.mOffset = static_cast<std::int32_t>(*offset);
    return each;
}

}  // namespace

// Checks nothing: mode and picture go out as they stand, and ParseReplay reads them back only if
// each is a single word it knows or allows. A move of row 1 by two places left at 3.5 s on a 4x4
// board may read "35 row 7 -2".
std::string FormatReplay(const Replay& replay) {
    std::string text = std::string(kMagic) + " " + std::to_string(Replay::kVersion) + "\n";
    text += "mode " + replay.mode + "\n";
    text += "picture " + replay.picture + "\n";
    text += "size " + std::to_string(replay.start.mSize) + "\n";
    text += "board";
    for (const int home : replay.start.mCells) text += " " + std::to_string(home);
    text += "\nmoves " + std::to_string(replay.moves.size()) + "\n";
    for (const ReplayMove& each : replay.moves) {
        // Any direction other than horizontal is written as a column.
        const bool row = each.move.mDir == BlockMoveDirection::Enum_Horizontal;
        text += std::to_string(each.tenths) + " " + std::string(row ? kRow : kColumn) + " " +
                std::to_string(each.move.mIndex) + " " + std::to_string(each.move.mOffset) + "\n";
    }
    text += "end\n";
    return text;
}

engine::Result<Replay> ParseReplay(std::string_view text) {
    // Tested before anything is split, so an oversized text costs no work.
    if (text.size() > Replay::kLargestText) return engine::Error{"larger than any replay the game writes"};
    Lines lines(text);
    auto magic = Field(lines, kMagic);
    if (!magic) return engine::Error{"not a replay: " + magic.error()};
    // The version is compared as text, so "01" is refused as well.
    if (magic->size() != 1 || (*magic)[0] != std::to_string(Replay::kVersion)) {
        return lines.Fail("version " + std::string(magic->empty() ? "(none)" : (*magic)[0]) + " is not " +
                          std::to_string(Replay::kVersion));
    }
    Replay replay;
    auto mode = Field(lines, "mode");
    if (!mode) return engine::Error{mode.error()};
    if (mode->size() != 1 || ((*mode)[0] != "campaign" && (*mode)[0] != "practice" && (*mode)[0] != "daily")) {
        return lines.Fail("the mode is not campaign, practice or daily");
    }
    replay.mode = std::string((*mode)[0]);
    auto picture = Field(lines, "picture");
    if (!picture) return engine::Error{picture.error()};
    if (picture->size() != 1 || !IsName((*picture)[0])) return lines.Fail("the picture is not a name");
    replay.picture = std::string((*picture)[0]);
    auto size = Field(lines, "size");
    if (!size) return engine::Error{size.error()};
    if (size->size() != 1) return lines.Fail("one size expected");
    auto n = Number(lines, (*size)[0], "size", Board::kMinSize, Board::kMaxSize);
    if (!n) return engine::Error{n.error()};
    auto board = Field(lines, "board");
    if (!board) return engine::Error{board.error()};
    // The count is checked before the values, so a missing cell is reported as such and FromList
    // gets a full square.
    if (board->size() != static_cast<std::size_t>(*n * *n)) {
        return lines.Fail(std::to_string(board->size()) + " cells instead of " + std::to_string(*n * *n));
    }
    std::vector<int> cells;
    for (const std::string_view cell : *board) {
        auto home = Number(lines, cell, "cell", 0, *n * *n - 1);
        if (!home) return engine::Error{home.error()};
        cells.push_back(static_cast<int>(*home));
    }
    // The range test above lets a repeated number through; whatever FromList refuses is reported
    // with the board's line, which is still the last one read.
    auto start = Board::FromList(cells);
    if (!start) return lines.Fail(start.error());
    replay.start = std::move(*start);
    auto count = Field(lines, "moves");
    if (!count) return engine::Error{count.error()};
    if (count->size() != 1) return lines.Fail("one count expected");
    auto moves = Number(lines, (*count)[0], "moves", 0, static_cast<std::int64_t>(Replay::kMostMoves));
    if (!moves) return engine::Error{moves.error()};
    for (std::int64_t k = 0; k < *moves; ++k) {
        if (lines.AtEnd()) return lines.Fail("the file ends after " + std::to_string(k) + " of " + std::to_string(*moves) + " moves");
        // LastTenths is 0 before the first move, so the first time only has to be non-negative.
        // Each accepted move raises the limit for the next.
        auto each = ParseMove(lines, lines.Next(), static_cast<int>(*n), replay.LastTenths());
        if (!each) return engine::Error{each.error()};
        replay.moves.push_back(*each);
    }
    // AtEnd is asked first because Next may not be called past the end. With a count that is too
    // low, the surplus move stands where "end" should be and is refused here.
    if (lines.AtEnd() || lines.Next() != "end") return lines.Fail("\"end\" expected: the file is cut short or has more moves than it says");
    // Empty lines may follow "end"; a line with only blanks in it may not.
    while (!lines.AtEnd()) {
        if (!lines.Next().empty()) return lines.Fail("text after \"end\"");
    }
    return replay;
}

// Plays on a copy from the start each time, so the replay stays as it was and an earlier position
// is had by asking for a smaller count.
Board BoardAfter(const Replay& replay, std::size_t count) {
    Board board = replay.start;
    count = std::min(count, replay.moves.size());
    for (std::size_t k = 0; k < count; ++k) {
        const Move& move = replay.moves[k].move;
        board.ApplyMove(move.mIndex, move.mDir, move.mOffset);
    }
    return board;
}

engine::Status CheckReplayRestores(const Replay& replay) {
    const Board end = BoardAfter(replay, replay.moves.size());
    const int n = end.mSize;
    for (int p = 0; p < static_cast<int>(end.mCells.size()); ++p) {
        // The picture is whole when cell p holds block p. Only the first wrong cell is reported:
        // on a 4x4 board p = 6 is row 2, column 3, both counted from 1, while the block keeps its
        // number from 0.
        if (end.mCells[static_cast<std::size_t>(p)] == p) continue;
        return engine::Error{"after its " + std::to_string(replay.moves.size()) + " moves the picture is not whole: row " +
                             std::to_string(p / n + 1) + ", column " + std::to_string(p % n + 1) + " holds block " +
                             std::to_string(end.mCells[static_cast<std::size_t>(p)])};
    }
    return {};
}

}  // namespace core
