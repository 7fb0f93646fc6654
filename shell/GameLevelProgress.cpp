// The level catalogue and the per-size progress files.
#include <algorithm>
#include <filesystem>

#include "engine/assets/AssetBundle.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "shell/Game.h"
#include "shell/GameConstValue.h"
#include "shell/StoredRecords.h"

namespace {

const std::string* ProgressFileName(LevelType level_type) {
    switch (level_type) {
        case LevelType::Enum_3x3: return &GameConstValue::LevelStatusFileName3x3;
        case LevelType::Enum_4x4: return &GameConstValue::LevelStatusFileName4x4;
        case LevelType::Enum_5x5: return &GameConstValue::LevelStatusFileName5x5;
        case LevelType::Enum_6x6: return &GameConstValue::LevelStatusFileName6x6;
        default: return nullptr;
    }
}

std::string ProgressFilePath(LevelType level_type) {
    return engine::JoinPath(engine::DataFolder::Path(), *ProgressFileName(level_type));
}

// A file that cannot be read keeps its bytes as NAME.bad for a look later; the player
// starts that size afresh rather than being stuck on the loading screen.
std::vector<int> SetAsideDamagedProgress(const std::string& path, const std::string& reason) {
    engine::Log::Error("progress file " + path + " cannot be read (" + reason + "); kept as " + path +
                       ".bad and started empty");
    std::error_code error;
    std::filesystem::rename(path, path + ".bad", error);
    if (error) engine::Log::Error("cannot keep " + path + " as .bad: " + error.message());
    return {};
}

}  // namespace

std::optional<std::vector<int>>* Game::LevelStatusList(LevelType level_type) {
    switch (level_type) {
        case LevelType::Enum_3x3: return &mLevelStatusList3x3;
        case LevelType::Enum_4x4: return &mLevelStatusList4x4;
        case LevelType::Enum_5x5: return &mLevelStatusList5x5;
        case LevelType::Enum_6x6: return &mLevelStatusList6x6;
        default: return nullptr;
    }
}

int Game::GetLevelCount() const {
    const int thumbnails = mSmallSpriteAtlas ? mSmallSpriteAtlas->spriteCount() : 0;
    int count = 0;
    for (int n = 1; n <= thumbnails; ++n) {
        if (!mLargeImageAssetBundle || !mLargeImageAssetBundle->Contains(std::to_string(n))) break;
        count = n;
    }
    return count;
}

engine::Task Game::LoadLevelStatusList() {
    for (LevelType level_type : {LevelType::Enum_3x3, LevelType::Enum_4x4, LevelType::Enum_5x5, LevelType::Enum_6x6}) {
        const std::string path = ProgressFilePath(level_type);
        std::optional<std::vector<int>>& list = *LevelStatusList(level_type);
        if (std::filesystem::exists(path)) {
            std::vector<std::uint8_t> bytes;
            if (!engine::ReadWholeFile(path, bytes)) {
                list = SetAsideDamagedProgress(path, "read error");
                SaveLevelStatusList(level_type);
            } else if (auto decoded = shell::DecodeIntList(bytes)) {
                list = std::vector<int>(decoded.value->begin(), decoded.value->end());
            } else {
                list = SetAsideDamagedProgress(path, decoded.error);
                SaveLevelStatusList(level_type);
            }
        } else {
            list = std::vector<int>{};
            SaveLevelStatusList(level_type);
        }
        co_await engine::NextFrame();
    }
}

void Game::AddFinishedLevel(LevelType level_type, int level_number) {
    std::optional<std::vector<int>>* list = LevelStatusList(level_type);
    if (list == nullptr) return;
    if (!*list) *list = std::vector<int>{};
    if (std::find((*list)->begin(), (*list)->end(), level_number) != (*list)->end()) return;
    (*list)->push_back(level_number);
    SaveLevelStatusList(level_type);
}

void Game::SaveLevelStatusList(LevelType level_type) {
    std::optional<std::vector<int>>* list = LevelStatusList(level_type);
    if (list == nullptr) return;
    const std::vector<std::int32_t> values = list->value_or(std::vector<int>{});
    engine::DataFolder::Ensure();
    const std::string path = ProgressFilePath(level_type);
    if (const auto written = engine::WriteFileAtomically(path, shell::EncodeIntList(values)); !written) {
        engine::Log::Error("cannot save progress: " + written.error);
    }
}
