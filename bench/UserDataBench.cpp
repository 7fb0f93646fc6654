// The user data document is rewritten on the main thread after every saving change
// (each hint used, each switch flipped), so its cost is a frame-time cost.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "shell/LanguageManager.h"
#include "shell/SolveLog.h"
#include "shell/SolveStats.h"
#include "shell/Verotile_UserData.h"

namespace {

class TemporaryDataFolder {
public:
    TemporaryDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "verotile-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
        engine::DataFolder::SetOverride(folder_);
        engine::Log::SetEchoToStderr(false);
    }
    ~TemporaryDataFolder() {
        engine::DataFolder::ClearOverride();
        std::filesystem::remove_all(folder_);
    }

private:
    std::filesystem::path folder_;
};

void BM_SaveUserData(benchmark::State& state) {
    TemporaryDataFolder folder;
    Verotile_UserData::loadUserData();
    for (auto _ : state) benchmark::DoNotOptimize(Verotile_UserData::saveUserData());
}
BENCHMARK(BM_SaveUserData)->Unit(benchmark::kMicrosecond);

void BM_LoadUserData(benchmark::State& state) {
    TemporaryDataFolder folder;
    Verotile_UserData::loadUserData();
    for (auto _ : state) Verotile_UserData::loadUserData();
}
BENCHMARK(BM_LoadUserData)->Unit(benchmark::kMicrosecond);

void BM_GetStringByKey(benchmark::State& state) {
    for (int i = 0; i < 60; ++i) LanguageManager::mEnglish["key_" + std::to_string(i)] = "text " + std::to_string(i);
    LanguageManager::mSystemLanguage = "ChineseSimplified";
    for (auto _ : state) benchmark::DoNotOptimize(LanguageManager::GetStringByKey("key_42"));
}
BENCHMARK(BM_GetStringByKey);

// A win appends its solve on the main thread (one synced write), and the statistics panel
// reads the whole solves file and sums it up when it opens.
shell::SolveRecord BenchSolve(int i) {
    shell::SolveRecord r;
    r.when = "2026-12-24T11:48:09Z";
    r.size = 3 + i % 7;
    r.picture = "picture-" + std::to_string(1 + i % 30);
    r.moves = 20 + i % 50;
    r.tenths = 300 + (i * 37) % 900;
    return r;
}

void BM_AppendSolve(benchmark::State& state) {
    TemporaryDataFolder folder;
    int i = 0;
    for (auto _ : state) shell::AppendSolve(BenchSolve(i++));
}
BENCHMARK(BM_AppendSolve)->Unit(benchmark::kMicrosecond);

void BM_ReadSolvesAndStats(benchmark::State& state) {
    TemporaryDataFolder folder;
    std::string text = std::string(shell::kSolvesHeader) + "\n";
    for (int i = 0; i < state.range(0); ++i) text += shell::FormatSolveLine(BenchSolve(i)) + "\n";
    if (!engine::WriteFileAtomically(shell::SolvesFilePath(), text)) state.SkipWithError("cannot write the file");
    for (auto _ : state) benchmark::DoNotOptimize(shell::StatsBySize(shell::ReadSolves()->records));
}
BENCHMARK(BM_ReadSolvesAndStats)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
