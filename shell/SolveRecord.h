#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"

namespace shell {

// The solves file beside the user data: one line appended per finished level, never
// rewritten, so a damaged line stays in it for the player to see.
inline constexpr std::string_view kSolvesFileName = "solves.csv";

enum class SolveMode { Campaign, Practice, Daily };

// One finished level as the solves file keeps it, one line each.
struct SolveRecord {
    std::string when;  // UTC, ISO 8601 to the second: "2026-12-24T11:48:09Z"
    SolveMode mode = SolveMode::Practice;
    int size = 0;
    std::string picture;     // "picture-N" (built in) or "gallery-XXXXXXXX" (a hash of the pixels)
    int moves = 0;
    std::int64_t tenths = 0;  // the clock's time in tenths of a second
    int hints = 0;
    int undos = 0;
    bool hinted = false;
    std::string replay;  // the file in the replays folder; empty for a line without one

    bool operator==(const SolveRecord&) const = default;
};

// The most moves, hints or undos a line holds; far beyond any real game, so a count past
// it was damaged, not played.
inline constexpr int kMostCounted = 1 << 30;

inline constexpr std::string_view kSolvesHeader = "when,mode,size,picture,moves,seconds,hints,undos,hinted,replay";
// The header of a file begun before solves had replays; its lines end at "hinted".
inline constexpr std::string_view kSolvesHeaderWithoutReplay = "when,mode,size,picture,moves,seconds,hints,undos,hinted";

std::string_view SolveModeName(SolveMode mode);
// The picture of a campaign level or a practice level from the game's own pictures.
std::string BuiltInPictureId(int number);
// An imported picture, named by the hash of its pixels (PictureHash): its file number
// changes as others are removed.
std::string ImportedPictureId(std::uint32_t pictureHash);
// Seconds with the clock's one decimal: "41.3".
std::string SecondsText(std::int64_t tenths);

// A line without a replay ends at "hinted", as every line did before replays.
std::string FormatSolveLine(const SolveRecord& record);
engine::Result<SolveRecord> ParseSolveLine(std::string_view line);

struct SolveFileContent {
    std::vector<SolveRecord> records;  // in file order, oldest first
    std::vector<std::string> skipped;  // "line N: why", one for each line that is not a record
};

// The header line and blank lines are not records; any other line that does not parse is
// reported in `skipped`, never dropped in silence.
SolveFileContent ParseSolveFile(std::string_view text);

// What a campaign level left unfinished has used so far, so that its solve counts the
// hints and undos of every opening: one small file per level in this folder, "hints,undos".
inline constexpr std::string_view kOpenLevelsFolderName = "solves-open";
struct LevelCounts {
    int hints = 0;
    int undos = 0;
    bool operator==(const LevelCounts&) const = default;
};
std::string FormatLevelCounts(LevelCounts counts);
engine::Result<LevelCounts> ParseLevelCounts(std::string_view text);

}  // namespace shell
