#include "shell/LegacyMigration.h"

#include <filesystem>
#include <system_error>

#include "engine/io/Log.h"
#include "shell/GameConstValue.h"
#include "shell/Setting.h"
#include "shell/UserData.h"
#include "shell/Verotile_UserData.h"

namespace {

// Unknown counts as there: only a folder known to lack the file is a first start.
bool Missing(const std::string& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found;
}

void CarrySetting() {
    const Setting* record = Setting::Instance();
    if (record == nullptr) {
        engine::Log::Error("migration: the old \"setting\" record cannot be read; the switches keep their defaults");
        return;
    }
    Verotile_UserData::mMusicStatus = record->mMusicStatus;
    Verotile_UserData::mSoundStatus = record->mSoundStatus;
    Verotile_UserData::mShowABC123 = record->mShowABC123;
}

// True when it saved the document.
bool CarryUserData() {
    const UserData* record = UserData::Instance();
    if (record == nullptr) {
        engine::Log::Error("migration: the old \"userdata\" record cannot be read; hints and choices keep their defaults");
        return false;
    }
    // Values the document would not take keep the document's defaults.
    if (record->mPracticeMapSize >= 3 && record->mPracticeMapSize <= 9)
        Verotile_UserData::mPracticeMapSize = record->mPracticeMapSize;
    if (record->mPracticeLevelNumber >= 1) {
        Verotile_UserData::mPracticeLevelNumber = record->mPracticeLevelNumber;
        Verotile_UserData::mPracticeLevelImageIsFromAsset = record->mPracticeLevelImageIsFromAsset;
    }
    Verotile_UserData::mBeginnerPassed = record->mBeginnerPassed;
    Verotile_UserData::CopyUserDataBinaryToXml();  // the hint count, and the save
    return true;
}

}  // namespace

void LoadUserDataCarryingLegacyRecords() {
    const std::string document = GameConstValue::GetUserDataXmlFileNameLocally();
    const bool hasUserData = !Missing(UserData::FilePath());
    const bool hasSetting = !Missing(Setting::FilePath());
    if (!Missing(document) || (!hasUserData && !hasSetting)) {
        Verotile_UserData::loadUserData();
        return;
    }
    // The first document is written once, with what the records carry: a start cut short
    // before then finds no document and carries them again.
    engine::Log::Info("migration: no " + document + " yet, old records found; carrying them over");
    Verotile_UserData::ApplyDefaultSetting();
    if (hasSetting) CarrySetting();
    if (!hasUserData || !CarryUserData()) Verotile_UserData::saveUserData();
    Verotile_UserData::InitAdID();
}
