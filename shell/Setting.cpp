/*
 * Turns three nullable stored switches into plain flags and back; the setters share one helper
 * that decides whether a change is stored and saved.
 */
#include "shell/Setting.h"

#include "engine/io/DataFolder.h"
#include "shell/GameConstValue.h"
#include "shell/Game.h"

Setting::Setting(const shell::StoredSetting& stored)
    : mMusicStatus(stored.mMusicStatus.value_or(true)),
      mSoundStatus(stored.mSoundStatus.value_or(true)),
      mShowABC123(stored.mShowABC123.value_or(true)) {}

std::string Setting::FilePath() { return engine::JoinPath(engine::DataFolder::Path(), GameConstValue::SettingFileName); }

shell::StoredSetting Setting::ToStored() const { return {mMusicStatus, mSoundStatus, mShowABC123}; }

// Takes the flag by reference so that one check serves all three setters; the new value is in
// place before Save() runs.
bool Setting::Change(bool& member, bool value) {
    if (!Game::mIsReady || member == value) return false;
    member = value;
    Save();
    return true;
}

bool Setting::SetMusicStatus(bool value) {
    if (!Change(mMusicStatus, value)) return false;
    // Reached only after a real change, so setting the same value twice does not call PlayMusic
    // again.
    if (Game* game = Game::Instance()) game->PlayMusic(value);
    return true;
}

bool Setting::SetSoundStatus(bool value) { return Change(mSoundStatus, value); }

bool Setting::SetShowABC123(bool value) { return Change(mShowABC123, value); }
