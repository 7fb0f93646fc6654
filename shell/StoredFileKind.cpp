/*
 * Tells the kind of a data file from the text of its path alone, without opening it, so the file
 * need not exist.
 */
#include "shell/StoredFileKind.h"

#include <filesystem>

#include "shell/GameConstValue.h"
#include "shell/PreferencesDocument.h"

namespace shell {
namespace {

// "3x3" … "9x9", as the game names its grid sizes.
bool IsGridSize(const std::string& name) {
    // The length test comes first and keeps the indexing in bounds; "4x4" passes, "3x4" fails.
    return name.size() == 3 && name[0] >= '3' && name[0] <= '9' && name[1] == 'x' && name[2] == name[0];
}

}  // namespace

StoredFileKind KindOfStoredFile(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string name = file.filename().string();
    const std::string folder = file.parent_path().filename().string();
    if (name == GameConstValue::UserDataFileNameXml) return StoredFileKind::UserDataDocument;
    if (name == kPreferencesFileName) return StoredFileKind::Preferences;
    // The prefix has 13 characters, so "level_status_5x5" leaves "5x5" for the size test.
    if (name.starts_with("level_status_") && IsGridSize(name.substr(13))) return StoredFileKind::ProgressList;
    if (name == GameConstValue::UserDataFileName) return StoredFileKind::LegacyUserData;
    if (name == GameConstValue::SettingFileName) return StoredFileKind::LegacySetting;
    // Folders decide only once no file name has matched.
    if (folder == GameConstValue::DisruptFolderName) return StoredFileKind::ShuffleFile;
    if (IsGridSize(folder)) return StoredFileKind::SavedLevel;
    return StoredFileKind::Unknown;
}

}  // namespace shell
