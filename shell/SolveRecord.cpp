/*
 * Converts solves and level counts to text and back without touching files. A solve is one
 * comma-separated line of nine fields, or ten with a replay, and FormatSolveLine and
 * ParseSolveLine must agree on their order. ParseSolveLine refuses a whole line with a reason as
 * soon as a field is wrong; ParseSolveFile collects such reasons and goes on with the next line.
 * Numbers pass through Count and Tenths, which enforce their ranges.
 */
#include "shell/SolveRecord.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "engine/base/ParseNumber.h"

namespace shell {
namespace {

constexpr std::size_t kFieldCount = 10;
// Lines written before solves had replays.
constexpr std::size_t kFieldsWithoutReplay = 9;
constexpr std::size_t kLongestField = 64;
// Far beyond any real game: a line past it was damaged, not played.
constexpr std::int64_t kLongestTenths = 10LL * 60 * 60 * 24 * 365;

// Identifiers and times never need a comma, quote or space, so the file needs no quoting.
bool IsPlainField(std::string_view text, std::string_view extra) {
    // An empty field fails too. The cast is needed because isalnum is undefined for negative
    // values, which a char above 127 can have.
    return !text.empty() && text.size() <= kLongestField && std::all_of(text.begin(), text.end(), [&](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || extra.find(c) != std::string_view::npos;
    });
}

engine::Result<int> Count(std::string_view text, std::string_view what, int low, int high) {
    engine::Result<int> value = engine::ParseInt<int>(text);
    if (!value) return engine::Error{std::string(what) + ": " + value.error()};
    // Both bounds are allowed values.
    if (*value < low || *value > high) {
        return engine::Error{std::string(what) + " " + std::to_string(*value) + " is out of range"};
    }
    return value;
}

// "41.3" or "41": the clock never shows more than one decimal.
engine::Result<std::int64_t> Tenths(std::string_view text) {
    const engine::Error notATime{"seconds " + engine::Quoted(text) + " is not a time of the clock"};
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    // A missing dot counts as a tenth of 0, so "41" gives 410 and "41.3" gives 413.
    const std::string_view tenth = dot == std::string_view::npos ? std::string_view("0") : text.substr(dot + 1);
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // "41.", ".5" and "41.35" fail here, and so does a signed number, since a sign is no digit.
    if (whole.empty() || tenth.size() != 1 || !isDigit(tenth[0]) || !std::all_of(whole.begin(), whole.end(), isDigit)) {
        return notATime;
    }
    engine::Result<std::int64_t> seconds = engine::ParseInt<std::int64_t>(whole);
    // The limit is applied to whole seconds before the multiplication, which therefore cannot
    // overflow.
    if (!seconds || *seconds > kLongestTenths / 10) return notATime;
    return *seconds * 10 + (tenth[0] - '0');
}

}  // namespace

std::string_view SolveModeName(SolveMode mode) {
    switch (mode) {
        case SolveMode::Campaign: return "campaign";
        case SolveMode::Daily: return "daily";
        case SolveMode::Practice: break;
    }
    // Practice leaves the switch by break, so every path through the function returns a name.
    return "practice";
}

std::string BuiltInPictureId(int number) { return "picture-" + std::to_string(number); }

std::string ImportedPictureId(std::uint32_t pictureHash) {
    char text[20];
    // The hash is padded to eight hex digits: 42 gives "gallery-0000002a", 16 characters that fit
    // the buffer with their terminator.
    std::snprintf(text, sizeof text, "gallery-%08x", static_cast<unsigned>(pictureHash));
    return text;
}

std::string SecondsText(std::int64_t tenths) {
    // A negative time would put the sign into the decimals: -3 would read "0.-3".
    tenths = std::max<std::int64_t>(0, tenths);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string FormatSolveLine(const SolveRecord& r) {
    std::string line = r.when;
    // These are the fields f[1] to f[8] of ParseSolveLine, in that order.
    for (const std::string& field :
         {std::string(SolveModeName(r.mode)), std::to_string(r.size), r.picture, std::to_string(r.moves),
          SecondsText(r.tenths), std::to_string(r.hints), std::to_string(r.undos), std::string(r.hinted ? "1" : "0")}) {
        line += ',';
        line += field;
    }
    // Without a replay the line ends after nine fields. A trailing comma would make an empty tenth
    // field, which ParseSolveLine refuses.
    if (!r.replay.empty()) line += "," + r.replay;
    return line;
}

engine::Result<SolveRecord> ParseSolveLine(std::string_view line) {
    // With Windows line ends the last field would otherwise keep the carriage return and fail its
    // check.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::array<std::string_view, kFieldCount> f;
    std::size_t count = 0;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        // Tested before the store, so an eleventh field is refused instead of written past the
        // array. Empty fields count as fields.
        if (count == kFieldCount) return engine::Error{"more than " + std::to_string(kFieldCount) + " fields"};
        f[count++] = line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (count != kFieldCount && count != kFieldsWithoutReplay) {
        return engine::Error{std::to_string(count) + " fields instead of " + std::to_string(kFieldsWithoutReplay) +
                             " or " + std::to_string(kFieldCount)};
    }
    SolveRecord r;
    if (!IsPlainField(f[0], "-:TZ+.")) return engine::Error{"date " + engine::Quoted(f[0]) + " is not a time"};
    r.when = std::string(f[0]);
    // The word "practice" has no assignment: r.mode then keeps the value a new SolveRecord starts
    // with.
    if (f[1] == "campaign") {
        r.mode = SolveMode::Campaign;
    } else if (f[1] == "daily") {
        r.mode = SolveMode::Daily;
    } else if (f[1] != "practice") {
        return engine::Error{"mode " + engine::Quoted(f[1]) + " is not campaign, practice or daily"};
    }
    if (!IsPlainField(f[3], "-_")) return engine::Error{"picture " + engine::Quoted(f[3]) + " is not a name"};
    r.picture = std::string(f[3]);
    if (f[8] != "0" && f[8] != "1") return engine::Error{"hinted " + engine::Quoted(f[8]) + " is neither 0 nor 1"};
    r.hinted = f[8] == "1";
    if (count == kFieldCount) {
        // Neither a slash nor a leading dot passes, so the field is a single file name and cannot
        // be "..".
        if (!IsPlainField(f[9], "-.") || f[9].starts_with(".")) return engine::Error{"replay " + engine::Quoted(f[9]) + " is not a file name"};
        r.replay = std::string(f[9]);
    }

    // All five are parsed first, then the loop returns the first error in column order. It relies
    // on error() being empty for a value that parsed, and the values are read only after it.
    auto size = Count(f[2], "size", 3, 9);
    auto moves = Count(f[4], "moves", 1, kMostCounted);
    auto tenths = Tenths(f[5]);
    auto hints = Count(f[6], "hints", 0, kMostCounted);
    auto undos = Count(f[7], "undos", 0, kMostCounted);
    for (const std::string* error : {&size.error(), &moves.error(), &tenths.error(), &hints.error(), &undos.error()}) {
        if (!error->empty()) return engine::Error{*error};
    }
    r.size = *size;
    r.moves = *moves;
    r.tenths = *tenths;
    r.hints = *hints;
    r.undos = *undos;
    return r;
}

SolveFileContent ParseSolveFile(std::string_view text) {
    SolveFileContent content;
    std::size_t number = 0;
    for (std::size_t start = 0; start < text.size();) {
        // When the last line has no newline, find gives npos and the minimum is the end of the
        // text; start then lies past the size and the loop ends.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The line was counted before being skipped, so the numbers in the reasons match the file.
        // Both headers are skipped wherever they stand, not just at the top.
        if (line.empty() || line == kSolvesHeader || line == kSolvesHeaderWithoutReplay) continue;
        engine::Result<SolveRecord> record = ParseSolveLine(line);
        if (record) {
            content.records.push_back(std::move(*record));
        } else {
            content.skipped.push_back("line " + std::to_string(number) + ": " + record.error());
        }
    }
    return content;
}

std::string FormatLevelCounts(LevelCounts counts) {
    // Three hints and one undo give "3,1" and a newline.
    return std::to_string(counts.hints) + "," + std::to_string(counts.undos) + "\n";
}

engine::Result<LevelCounts> ParseLevelCounts(std::string_view text) {
    // Takes off the newline that FormatLevelCounts adds, which would otherwise stay attached to
    // the undos.
    text = engine::TrimSpace(text);
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return engine::Error{"no comma between the hints and the undos"};
    const auto hints = Count(text.substr(0, comma), "hints", 0, kMostCounted);
    if (!hints) return engine::Error{hints.error()};
    const auto undos = Count(text.substr(comma + 1), "undos", 0, kMostCounted);
    if (!undos) return engine::Error{undos.error()};
    return LevelCounts{*hints, *undos};
}

}  // namespace shell
