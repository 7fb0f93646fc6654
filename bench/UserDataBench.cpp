// The user data document is rewritten on the main thread after every saving change
// (each hint used, each switch flipped), so its cost is a frame-time cost.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "shell/LanguageManager.h"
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

}  // namespace
