/*
 * Tells what a data file holds from its path alone, without opening it. Fixed file names and
 * prefixes are tried first, in whatever folder they stand, then names that count only inside a
 * certain folder, then the gallery's two folder levels. The first match wins, so the order of the
 * tests is part of the result.
 */
#include "shell/StoredFileKind.h"

#include <filesystem>

#include "shell/DailyRecord.h"
#include "shell/GameConstValue.h"
#include "shell/LastPlayed.h"
#include "shell/PreferencesDocument.h"
#include "shell/ReplayFile.h"
#include "shell/SolveRecord.h"

namespace shell {
namespace {

// "3x3" … "9x9", as the game names its grid sizes.
bool IsGridSize(const std::string& name) {
    // The length test comes first so that the indexing stays in range; "4x5" and "10x10" both
    // fail.
    return name.size() == 3 && name[0] >= '3' && name[0] <= '9' && name[1] == 'x' && name[2] == name[0];
}

bool IsDecimal(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "3_17": the size, then the seed.
bool IsSeedMarker(const std::string& name) {
    // An underscore at index 1 also proves that the name has two characters, so substr(2) cannot
    // throw; "3_" leaves an empty seed, which is refused.
    const std::size_t underscore = name.find('_');
    return underscore == 1 && name[0] >= '3' && name[0] <= '9' && IsDecimal(std::string_view(name).substr(2));
}

// "4x4-12": the grid size, then the level.
bool IsOpenLevel(const std::string& name) {
    // More than four characters means at least one digit can follow the dash.
    return name.size() > 4 && IsGridSize(name.substr(0, 3)) && name[3] == '-' && IsDecimal(std::string_view(name).substr(4));
}

}  // namespace

StoredFileKind KindOfStoredFile(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string name = file.filename().string();
    const std::string folder = file.parent_path().filename().string();
    if (name == GameConstValue::UserDataFileNameXml) return StoredFileKind::UserDataDocument;
    if (name == kPreferencesFileName) return StoredFileKind::Preferences;
    // 13 is the length of the prefix, so "level_status_4x4" leaves "4x4"; the stars prefix below
    // is 12 long.
    if (name.starts_with("level_status_") && IsGridSize(name.substr(13))) return StoredFileKind::ProgressList;
    if (name.starts_with("level_stars_") && IsGridSize(name.substr(12))) return StoredFileKind::LevelStars;
    if (name == kLastPlayedFileName) return StoredFileKind::LastPlayed;
    if (name == GameConstValue::UserDataFileName) return StoredFileKind::LegacyUserData;
    if (name == GameConstValue::SettingFileName) return StoredFileKind::LegacySetting;
    if (name == kSolvesFileName) return StoredFileKind::Solves;
    if (name == kDailyResultsFileName) return StoredFileKind::DailyResults;
    if (folder == GameConstValue::DisruptFolderName) return StoredFileKind::ShuffleFile;
    if (folder == kOpenLevelsFolderName && IsOpenLevel(name)) return StoredFileKind::OpenLevelCounts;
    if (folder == GameConstValue::SeedFolderName && IsSeedMarker(name)) return StoredFileKind::SeedMarker;
    if (folder == kReplaysFolderName && IsReplayFileName(name)) return StoredFileKind::Replay;
    // For "gallery/large/7" the folder is only "large", so the gallery itself has to be found one
    // level higher.
    const std::string grandparent = file.parent_path().parent_path().filename().string();
    if (grandparent == GameConstValue::GalleryFolderName && IsDecimal(name) &&
        (folder == GameConstValue::LargeFolderName || folder == GameConstValue::SmallFolderName))
        return StoredFileKind::GalleryPicture;
    // Any file name is accepted here, so this stays after the more specific tests.
    if (IsGridSize(folder)) return StoredFileKind::SavedLevel;
    return StoredFileKind::Unknown;
}

}  // namespace shell
