#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"
#include "shell/SolveRecord.h"

namespace shell {

std::string SolvesFilePath();
// The current time in UTC, as the file writes it.
std::string UtcTimestampNow();
// A failure goes to the log; the game plays on.
void AppendSolve(const SolveRecord& record);
struct SolvesFile {
    std::vector<std::uint8_t> bytes;  // as they stand; none while no solve was recorded
    std::vector<SolveRecord> records;  // in file order; a line that does not parse is logged and skipped
};
// The file, or (with a log line) why it cannot be read: a folder, a pipe, a file larger
// than any the game reads, no permission. A file that does not exist yet has no solves.
engine::Result<SolvesFile> ReadSolves();

// A failure goes to the log; the counts of a later opening start from nothing then.
void StoreLevelCounts(int size, int level, LevelCounts counts);
// Zeros for a level without counts, and (with a log line) for a damaged file or one whose
// counts lie beyond what a solve line holds.
LevelCounts LoadLevelCounts(int size, int level);

// The file's copy as "verotile-solves.csv" and its records as "verotile-solves.json" in
// `folder`; the path of the CSV copy, or what went wrong.
engine::Result<std::string> ExportSolves(const SolvesFile& solves, const std::string& folder);
// The records as a JSON array of objects with the file's column names.
std::string SolvesJson(const std::vector<SolveRecord>& records);

}  // namespace shell
