/*
 * Records solves in one text file in the game folder, keeps the hint and undo counts of open
 * levels in small files of their own, and exports the record. ReadSolves keeps the raw bytes
 * beside the parsed records; ExportSolves copies the bytes to CSV and writes the records as JSON,
 * so a line that does not parse stays in the CSV but is absent from the JSON. Failures to store
 * something are just logged, while reading and exporting the solves return theirs to the caller.
 */
#include "shell/SolveLog.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/base/ParseNumber.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonWriter.h"
#include "engine/io/Log.h"
#include "shell/GameConstValue.h"

namespace shell {
namespace {

constexpr std::string_view kExportName = "verotile-solves";

std::vector<SolveRecord> RecordsOf(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    SolveFileContent content =
        ParseSolveFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    for (const std::string& skipped : content.skipped) {
        engine::Log::Error("solves: " + path + " " + skipped + "; the line is skipped and kept in the file");
    }
    // Without the move, returning a member of a local object would copy the whole vector.
    return std::move(content.records);
}

}  // namespace

std::string SolvesFilePath() { return engine::JoinPath(GameConstValue::GetGameFolderLocally(), kSolvesFileName); }

std::string UtcTimestampNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // Fills a tm of this call's own, where gmtime would use one shared by the whole process.
    gmtime_r(&now, &utc);
    char text[32];
    // The text has 20 characters, as in "2026-12-24T11:48:09Z", plus the terminator. StoreReplay
    // builds its file names from this form.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

void AppendSolve(const SolveRecord& record) {
    const std::string path = SolvesFilePath();
    const engine::Status written = engine::AppendWholeLine(path, kSolvesHeader, FormatSolveLine(record));
    if (!written) engine::Log::Error("solves: the solve was not recorded: " + written.error());
}

engine::Result<SolvesFile> ReadSolves() {
    const std::string path = SolvesFilePath();
    SolvesFile solves;
    const engine::FileRead read = engine::ReadWholeFile(path, solves.bytes);
    // No file yet is a success with no bytes and no records, so it is told apart before the other
    // failures.
    if (read.failure == engine::FileRead::Failure::Missing) return SolvesFile{};
    if (!read) {
        engine::Error error{"cannot read " + path + ": " + read.error};
        engine::Log::Error("solves: " + error.message);
        return error;
    }
    // Parsed from the bytes just stored, so both members describe the same reading of the file.
    solves.records = RecordsOf(path, solves.bytes);
    return solves;
}

namespace {

std::string LevelCountsPath(int size, int level) {
    const std::string folder = engine::JoinPath(GameConstValue::GetGameFolderLocally(), kOpenLevelsFolderName);
    // Size 5 and level 12 give "5x5-12": each level has its own file, and storing again replaces
    // its counts.
    return engine::JoinPath(folder, std::to_string(size) + "x" + std::to_string(size) + "-" + std::to_string(level));
}

}  // namespace

void StoreLevelCounts(int size, int level, LevelCounts counts) {
    const std::string path = LevelCountsPath(size, level);
    std::error_code error;
    // The error is not looked at here; the write below reports its own failure.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const engine::Status written =
        engine::WriteFileAtomically(path, FormatLevelCounts(counts));
    if (!written) engine::Log::Error("solves: the counts of an open level were not kept: " + written.error());
}

LevelCounts LoadLevelCounts(int size, int level) {
    const std::string path = LevelCountsPath(size, level);
    std::vector<std::uint8_t> bytes;
    const engine::FileRead read = engine::ReadWholeFile(path, bytes);
    if (!read) {
        // A level without stored counts has no file, which is normal and not worth a log line.
        if (read.failure != engine::FileRead::Failure::Missing) engine::Log::Error("solves: " + path + ": " + read.error);
        return {};
    }
    const engine::Result<LevelCounts> counts =
        ParseLevelCounts(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!counts) {
        engine::Log::Error("solves: " + path + " holds no counts (" + counts.error() + "); they start from nothing");
        return {};
    }
    return *counts;
}

std::string SolvesJson(const std::vector<SolveRecord>& records) {
    engine::JsonWriter json;
    json.BeginArray();
    // Tenths become seconds, so 413 is written as 41.3. A solve without a replay gets no "replay"
    // key at all rather than an empty text.
    for (const SolveRecord& r : records) {
        json.BeginObject()
            .Key("when").String(r.when)
            .Key("mode").String(SolveModeName(r.mode))
            .Key("size").Int(r.size)
            .Key("picture").String(r.picture)
            .Key("moves").Int(r.moves)
            .Key("seconds").Number(static_cast<double>(r.tenths) / 10.0)
            .Key("hints").Int(r.hints)
            .Key("undos").Int(r.undos)
            .Key("hinted").Bool(r.hinted);
        if (!r.replay.empty()) json.Key("replay").String(r.replay);
        json.EndObject();
    }
    json.EndArray();
    return json.text() + "\n";
}

engine::Result<std::string> ExportSolves(const SolvesFile& solves, const std::string& folder) {
    std::vector<std::uint8_t> csv = solves.bytes;
    // With nothing recorded yet, the CSV still gets its header line, so it opens as a table
    // without rows.
    if (csv.empty()) {
        const std::string header = std::string(kSolvesHeader) + "\n";
        csv.assign(header.begin(), header.end());
    }
    // The export says how it went; it is no save of the game's own.
    const engine::UntoldWrites untold;
    const std::string csvPath = engine::JoinPath(folder, std::string(kExportName) + ".csv");
    const std::string jsonPath = engine::JoinPath(folder, std::string(kExportName) + ".json");
    if (engine::Status written = engine::WriteFileAtomically(csvPath, csv); !written) {
        return engine::Error{written.error()};
    }
    // The CSV is already written by now and stays there if this write fails.
    if (engine::Status written = engine::WriteFileAtomically(jsonPath, SolvesJson(solves.records)); !written) {
        return engine::Error{written.error()};
    }
    engine::Log::Info("solves: exported to " + csvPath + " and " + jsonPath);
    return csvPath;
}

}  // namespace shell
