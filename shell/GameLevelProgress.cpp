// The level catalogue and the per-size progress files.
#include <algorithm>

#include "engine/assets/AssetBundle.h"
#include "engine/io/DataFolder.h"
#include "shell/Game.h"
#include "shell/GameConstValue.h"
#include "shell/StoredFile.h"
#include "shell/StoredRecords.h"

namespace {

// Counts the levels that can be played and keeps, for each campaign size, the numbers of the
// finished ones, both in memory and in a stored file. LoadLevelStatusList fills the four lists;
// after that AddFinishedLevel changes a list and SaveLevelStatusList writes the whole of it back.
// LevelStatusList and the file name switch cover the same sizes, 3x3 to 6x6, and must stay in
// step.
const std::string* ProgressFileName(core::LevelType level_type) {
    switch (level_type) {
        case core::LevelType::Enum_3x3: return &GameConstValue::LevelStatusFileName3x3;
        case core::LevelType::Enum_4x4: return &GameConstValue::LevelStatusFileName4x4;
        case core::LevelType::Enum_5x5: return &GameConstValue::LevelStatusFileName5x5;
        case core::LevelType::Enum_6x6: return &GameConstValue::LevelStatusFileName6x6;
        default: return nullptr;
    }
}

// Dereferences the name unchecked, so it takes only the four campaign sizes: its callers loop over
// those or leave first when LevelStatusList returns null.
std::string ProgressFilePath(core::LevelType level_type) {
    return engine::JoinPath(engine::DataFolder::Path(), *ProgressFileName(level_type));
}

}  // namespace

std::optional<std::vector<int>>* Game::LevelStatusList(core::LevelType level_type) {
    switch (level_type) {
        case core::LevelType::Enum_3x3: return &mLevelStatusList3x3;
        case core::LevelType::Enum_4x4: return &mLevelStatusList4x4;
        case core::LevelType::Enum_5x5: return &mLevelStatusList5x5;
        case core::LevelType::Enum_6x6: return &mLevelStatusList6x6;
        default: return nullptr;
    }
}

int Game::GetLevelCount() const {
    const int thumbnails = mSmallSpriteAtlas ? mSmallSpriteAtlas->spriteCount() : 0;
    // Pictures still on their way count by their thumbnails.
    if (mLevelPicturesLater) return thumbnails;
    int count = 0;
    // Counts up from 1 and stops at the first number without a full picture, so the levels have no
    // gaps: with 5 thumbnails and pictures 1, 2 and 4 the result is 2. Without a thumbnail atlas
    // it is 0.
    for (int n = 1; n <= thumbnails; ++n) {
        if (!mLargeImageAssetBundle || !mLargeImageAssetBundle->Contains(std::to_string(n))) break;
        count = n;
    }
    return count;
}

bool Game::CountLevels() {
    mLevelCount = GetLevelCount();
    if (mLevelCount == 0) FailStartup("The game's pictures are missing or damaged: no level can be played.");
    return mLevelCount > 0;
}

engine::Task Game::LoadLevelStatusList() {
    for (core::LevelType level_type : {core::LevelType::Enum_3x3, core::LevelType::Enum_4x4,
                                       core::LevelType::Enum_5x5, core::LevelType::Enum_6x6}) {
        std::optional<std::vector<int>>& list = *LevelStatusList(level_type);
        // A damaged file is set aside as .bad: that size starts afresh rather than
        // leaving the player on the loading screen. One that stays in place (unreadable)
        // is not written over: the save is refused.
        auto stored = shell::LoadStoredFile(ProgressFilePath(level_type), shell::DecodeIntList);
        if (stored.status == shell::StoredFileStatus::Loaded) {
            list = std::vector<int>(stored.value->begin(), stored.value->end());
        } else {
            list = std::vector<int>{};
            SaveLevelStatusList(level_type);
        }
        // One file per frame, so that start-up does not hold a single frame for all four.
        co_await engine::NextFrame();
    }
}

void Game::AddFinishedLevel(core::LevelType level_type, int level_number) {
    std::optional<std::vector<int>>* list = LevelStatusList(level_type);
    if (list == nullptr) return;
    if (!*list) *list = std::vector<int>{};
    // A level finished again changes nothing and writes nothing: after 3, 1 and 3 the list is {3,
    // 1}, in order of finishing.
    if (std::find((*list)->begin(), (*list)->end(), level_number) != (*list)->end()) return;
    (*list)->push_back(level_number);
    SaveLevelStatusList(level_type);
}

void Game::SaveLevelStatusList(core::LevelType level_type) {
    std::optional<std::vector<int>>* list = LevelStatusList(level_type);
    if (list == nullptr) return;
    // An unset list is stored as an empty one.
    const std::vector<std::int32_t> values = list->value_or(std::vector<int>{});
    shell::SaveStoredFile(ProgressFilePath(level_type), shell::EncodeIntList(values));
}
