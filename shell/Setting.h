#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "shell/LegacyRecord.h"
#include "shell/StoredRecords.h"

// The old binary record of the music, sound and overlay switches, file "setting".
class Setting : public LegacyRecord<Setting, shell::StoredSetting> {
public:
    bool mMusicStatus;
    bool mSoundStatus;
    bool mShowABC123;

    // Members the file leaves null take their defaults.
    explicit Setting(const shell::StoredSetting& stored);

    // Each refuses (false, nothing written) before the game is ready or when the value
    // is already stored; otherwise stores it, saves and returns true.
    bool SetMusicStatus(bool value);
    bool SetSoundStatus(bool value);
    bool SetShowABC123(bool value);

    static std::string FilePath();
    static engine::Result<shell::StoredSetting> Decode(std::span<const std::uint8_t> bytes) {
        return shell::DecodeSetting(bytes);
    }
    static std::vector<std::uint8_t> Encode(const shell::StoredSetting& stored) { return shell::EncodeSetting(stored); }
    shell::StoredSetting ToStored() const;

private:
    bool Change(bool& member, bool value);
};
