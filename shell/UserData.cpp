/*
 * Fills the members of the old record from its stored form, with defaults for what is unset, and
 * converts them back for saving. The mutators change a member first and then call Save, so that
 * the new value is the one written.
 */
#include "shell/UserData.h"

#include <algorithm>

#include "engine/io/DataFolder.h"
#include "shell/Game.h"
#include "shell/GameConstValue.h"
#include "shell/SaturatingAdd.h"

UserData::UserData(const shell::StoredUserData& stored)
    : mHints(stored.mHints.value_or(DEFAULT_HINTS)),
      mPracticeMapSize(stored.mPracticeMapSize.value_or(3)),
      mPracticeLevelImageIsFromAsset(stored.mPracticeLevelImageIsFromAsset.value_or(true)),
      mPracticeLevelNumber(stored.mPracticeLevelNumber.value_or(1)),
      mBeginnerPassed(stored.mBeginnerPassed.value_or(false)) {}

std::string UserData::FilePath() { return engine::JoinPath(engine::DataFolder::Path(), GameConstValue::UserDataFileName); }

shell::StoredUserData UserData::ToStored() const {
    return {mHints, mPracticeMapSize, mPracticeLevelImageIsFromAsset, mPracticeLevelNumber, mBeginnerPassed};
}

void UserData::SetBeginnerPassed(bool passed) {
    mBeginnerPassed = passed;
    Save();
}

void UserData::SetPracticeMapSize(int size) {
    // Sizes outside 3 to 9 are ignored, without a save.
    if (size < 3 || size > 9) return;
    mPracticeMapSize = size;
    Save();
}

void UserData::SetPracticeImageSourceAndLevelNumber(bool image_from_asset, int number) {
    mPracticeLevelImageIsFromAsset = image_from_asset;
    if (number <= 0) return;
    mPracticeLevelNumber = number;
    Save();
}

bool UserData::IsHintsEnough() const { return mHints > 0; }

bool UserData::ConsumeOneHint() {
    if (mHints <= 0) return false;
    --mHints;
    Save();
    return true;
}

void UserData::RewardHints() {
    // A count below zero is lifted to 0 first, so the reward is not spent on paying off a debt.
    mHints = SaturatingAdd(std::max(mHints, 0), GameConstValue::RewardHintsPerVideo);
    Save();
    if (Game* game = Game::Instance()) game->mNeedingUpdateHintInfo = true;
}

// Returns the hints granted after the cap, which may be fewer than asked for; zero or less grants
// nothing and saves nothing.
int UserData::Bonus(int hints) {
    if (hints <= 0) return 0;
    const int capped = std::min(hints, GameConstValue::BonusHintsMax);
    mHints = SaturatingAdd(mHints, capped);
    Save();
    return capped;
}
