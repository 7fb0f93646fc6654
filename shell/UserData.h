#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "shell/LegacyRecord.h"
#include "shell/StoredRecords.h"

// The old binary record of the player's hints and practice choices, file "userdata".
// Only the migration into the user data document reads it.
class UserData : public LegacyRecord<UserData, shell::StoredUserData> {
public:
    static constexpr int DEFAULT_HINTS = 100;

    int mHints;
    int mPracticeMapSize;
    bool mPracticeLevelImageIsFromAsset;
    int mPracticeLevelNumber;
    bool mBeginnerPassed;

    // Members the file leaves null take their defaults.
    explicit UserData(const shell::StoredUserData& stored);

    void SetBeginnerPassed(bool passed);
    void SetPracticeMapSize(int size);
    void SetPracticeImageSourceAndLevelNumber(bool image_from_asset, int number);
    bool IsHintsEnough() const;
    bool ConsumeOneHint();
    void RewardHints();
    int Bonus(int hints);

    static std::string FilePath();
    static engine::Result<shell::StoredUserData> Decode(std::span<const std::uint8_t> bytes) {
        return shell::DecodeUserData(bytes);
    }
    static std::vector<std::uint8_t> Encode(const shell::StoredUserData& stored) { return shell::EncodeUserData(stored); }
    shell::StoredUserData ToStored() const;
};
