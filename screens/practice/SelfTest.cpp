/*
 * Decides the next step of the solver self-test and keeps its records on disk. The current seed is
 * one small file per map size, overwritten as seeds advance, while each failed seed leaves a
 * marker file whose name alone carries the size and the seed.
 */
#include "screens/practice/SelfTest.h"

#include <filesystem>
#include <system_error>

#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "services/AndroidTool.h"
#include "shell/StoredFile.h"

namespace {

std::string CurSeedPath(int n) {
    return engine::JoinPath(engine::JoinPath(engine::DataFolder::Path(), kSeedFolderName), "cur_seed_" + std::to_string(n));
}

}  // namespace

SelfTestStep NextSelfTestStep(bool whole, int playerMoves, int n) {
    if (whole) return SelfTestStep::NextSeed;
    // The limit itself still gets a hint: at n = 3 it is 45, so 45 moves ask for another and 46
    // fail the seed.
    return playerMoves <= 5 * n * n ? SelfTestStep::Hint : SelfTestStep::FailSeed;
}

std::optional<std::int32_t> ReadCurSeed(int n) {
    return shell::LoadStoredFile(CurSeedPath(n), shell::DecodeInt).value;
}

void WriteCurSeed(int n, std::int32_t seed) {
    shell::SaveStoredFile(CurSeedPath(n), shell::EncodeInt(seed));
}

void RecordFailedSeed(int n, int seed) {
    const std::string folder = engine::JoinPath(engine::DataFolder::Path(), kSeedFolderName);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::Log::Error("cannot create " + folder + ": " + error.message());
        return;
    }
    const std::string path = engine::JoinPath(folder, std::to_string(n) + "_" + std::to_string(seed));
    // A lookup that fails also reads as not there, so the write is still tried and reports its own
    // error.
    if (std::filesystem::exists(path, error)) return;
    if (const engine::Status written = engine::WriteFileAtomically(path, std::string_view{}); !written) {
        engine::Log::Error("cannot write " + path + ": " + written.error());
        return;
    }
    AndroidTool::ToastDeveloperMessage("a seed was found: " + std::to_string(seed), false);
}
