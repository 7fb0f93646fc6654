/*
 * Erases the player's files and then brings memory back to a first start. Lists of names say what
 * goes; plain files and level folders are removed outright, while the picture folders are sifted
 * file by file. Each failure is logged and remembered but stops nothing, so one locked file does
 * not save the rest. The memory reset comes last, because it writes a new user data document that
 * the removals would otherwise delete.
 */
#include "shell/ClearData.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "shell/DailyRecord.h"
#include "shell/Game.h"
#include "shell/GalleryPictures.h"
#include "shell/GameConstValue.h"
#include "shell/LastPlayed.h"
#include "shell/LevelStars.h"
#include "shell/Setting.h"
#include "shell/SolveLog.h"
#include "shell/StoredFile.h"
#include "shell/UserData.h"
#include "shell/Verotile_UserData.h"

namespace {

namespace fs = std::filesystem;
using C = GameConstValue;

std::vector<std::string> PlayerFiles() {
    std::vector<std::string> files{C::UserDataFileNameXml,
            C::UserDataFileName,
            C::SettingFileName,
            C::LevelStatusFileName3x3,
            C::LevelStatusFileName4x4,
            C::LevelStatusFileName5x5,
            C::LevelStatusFileName6x6,
            C::LevelStatusFileName7x7,
            C::LevelStatusFileName8x8,
            C::LevelStatusFileName9x9,
            std::string(shell::kSolvesFileName),
            std::string(shell::kDailyResultsFileName),
            shell::kLastPlayedFileName};
    // One stars file per size adds seven names to the thirteen above, so twenty files are looked
    // for, each with its damaged copies.
    for (int size = 3; size <= 9; ++size) files.push_back(shell::LevelStarsFileName(size));
    return files;
}

// The saved levels lie in one folder per size; the imported pictures have their own (below).
std::vector<std::string> PlayerFolders() {
    return {C::LevelTypeName3x3, C::LevelTypeName4x4, C::LevelTypeName5x5,
            C::LevelTypeName6x6, C::LevelTypeName7x7, C::LevelTypeName8x8,
            C::LevelTypeName9x9, C::CaptureFolderName, std::string(shell::kOpenLevelsFolderName)};
}

// Neither call sets an error for a path that does not exist, so a missing file counts as removed
// and a player with few files still gets a complete result.
bool Remove(const fs::path& path, bool folder) {
    std::error_code error;
    if (folder) {
        fs::remove_all(path, error);
    } else {
        fs::remove(path, error);
    }
    if (!error) return true;
    engine::Log::Error("clear my data: cannot remove " + path.string() + ": " + error.message());
    return false;
}

// The status is read without following links, so a link to a folder gives false, and so does a
// missing path.
bool IsRealFolder(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::directory;
}

// A folder goes once it is empty; what the player put there keeps it.
void RemoveIfEmpty(const fs::path& folder) {
    std::error_code error;
    // The call gives true when it removed the folder and false without an error when there was
    // none; just the remaining case, a folder that stays, is worth a log line.
    if (fs::remove(folder, error) || !error) return;
    engine::Log::Info("clear my data: kept " + folder.string() +
                      (error == std::errc::directory_not_empty ? ", which holds files the game did not make"
                                                               : ": " + error.message()));
}

// Only the game's numbered picture files go (a link among them as a link): anything else
// there is the player's, and a folder that is a link is never entered.
bool RemovePictures(const fs::path& gallery) {
    // A gallery that is missing or is a link leaves nothing to remove, which is success and not a
    // failure.
    if (!IsRealFolder(gallery)) return true;
    bool complete = true;
    for (const std::string& leaf : {C::LargeFolderName, C::SmallFolderName}) {
        const fs::path folder = gallery / leaf;
        if (!IsRealFolder(folder)) continue;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            std::error_code kind;
            const fs::file_type type = entry.symlink_status(kind).type();
            if (!shell::PictureNumber(entry.path().filename().string()) ||
                (type != fs::file_type::regular && type != fs::file_type::symlink)) {
                continue;
            }
            if (const engine::Status removed = engine::RemoveFile(entry.path().string()); !removed) {
                engine::Log::Error("clear my data: " + removed.error());
                complete = false;
            }
        }
        RemoveIfEmpty(folder);
    }
    // The large and small folders have to go first: while either remains, the gallery is not empty
    // and stays too.
    RemoveIfEmpty(gallery);
    return complete;
}

void ForgetInMemory() {
    // Read before the reset below changes it; afterwards there would be no telling whether the
    // music has to be started again.
    const bool musicWasOn = Verotile_UserData::mMusicStatus;
    // The document a first start writes; its save also carries the removals to storage
    // that mirrors the folder on writes (the browser's).
    Verotile_UserData::ResetDefaultSetting();
    Verotile_UserData::InitAdID();
    UserData::ResetInstance();
    Setting::ResetInstance();
    for (int size = 3; size <= 6; ++size) {
        if (auto* list = Game::LevelStatusList(static_cast<core::LevelType>(size)))
            *list = std::vector<int>{};
    }
    Game::mCurrentLevelType = core::LevelType::Enum_3x3;
    Game::mCurrentLevelNumber = 1;
    if (Game* game = Game::Instance()) {
        game->mPracticeImagesPackedTexture.reset();
        game->mPracticeImagesRectList.reset();
        // The switches are back on: the music follows them.
        if (!musicWasOn) game->PlayMusic(Verotile_UserData::mMusicStatus);
    }
}

}  // namespace

bool ClearPlayerData() {
    const fs::path folder = engine::DataFolder::Path();
    bool complete = true;
    for (const std::string& name : PlayerFiles()) {
        const std::string path = (folder / name).string();
        // The removal stands left of the && so that it runs even after an earlier failure; the
        // other way round, the first false would skip every later file.
        complete = Remove(path, false) && complete;
        complete = Remove(path + ".bad", false) && complete;
        // The first damaged copy has no number and the next ones count from 2: "name.bad",
        // "name.bad.2" and so on up to the limit.
        for (int copy = 2; copy <= shell::kKeptDamagedCopies; ++copy) {
            complete = Remove(path + ".bad." + std::to_string(copy), false) && complete;
        }
    }
    for (const std::string& name : PlayerFolders()) complete = Remove(folder / name, true) && complete;
    complete = RemovePictures(folder / C::GalleryFolderName) && complete;
    ForgetInMemory();
    engine::Log::Info(complete ? "clear my data: the player's data is removed"
                               : "clear my data: some of the player's data could not be removed");
    return complete;
}
