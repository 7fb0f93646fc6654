/*
 * Defines the advert unit ids from the build settings and works out the path of the user data
 * document, creating its folder on the way. A folder that cannot be created is logged and its path
 * returned all the same, so a caller learns of it only when it opens the file.
 */
#include "shell/GameConstValue.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include "BuildSettings.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"

// Initialisation order against statics in other source files is not fixed, so their initialisers
// must not read these four.
const std::string GameConstValue::InterstitialIDProduction = build_settings::kInterstitialAdId;
const std::string GameConstValue::VideoIDProduction = build_settings::kVideoAdId;
const std::string GameConstValue::InterstitialIDTest = build_settings::kInterstitialTestAdId;
const std::string GameConstValue::VideoIDTest = build_settings::kVideoTestAdId;

std::string GameConstValue::GetGameFolderLocally() {
    const std::string folder = engine::JoinPath(engine::DataFolder::Path(), GameFolderName);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) engine::Log::Error("GetGameDirLocally: cannot create " + folder + ": " + error.message());
    // Every save asks for the folder; it is worth a line only when it changes.
    static std::mutex mutex;
    static std::string logged;
    // Held over the comparison and the update, so two threads saving at once neither race on the
    // string nor log one folder twice.
    std::lock_guard lock(mutex);
    if (folder != logged) {
        engine::Log::Info("GetGameDirLocally: " + folder);
        logged = folder;
    }
    return folder;
}

std::string GameConstValue::GetUserDataXmlFileNameLocally() {
    return engine::JoinPath(GetGameFolderLocally(), UserDataFileNameXml);
}
