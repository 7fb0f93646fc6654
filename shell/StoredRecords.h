#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelData.h"
#include "engine/base/Result.h"
#include "core/Move.h"

// Typed codecs for every shape the game stores as a binary object stream. The
// streams are what the .NET binary formatter writes for classes of the same
// structure, so files move both ways between this game and one built on .NET.
namespace shell {

// The library the game's own classes are recorded in. Reading accepts any name.
inline constexpr std::string_view kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The legacy records: every member is a boxed value that may hold nothing.
struct StoredUserData {
    std::optional<std::int32_t> mHints;
    std::optional<std::int32_t> mPracticeMapSize;
    std::optional<bool> mPracticeLevelImageIsFromAsset;
    std::optional<std::int32_t> mPracticeLevelNumber;
    std::optional<bool> mBeginnerPassed;
    bool operator==(const StoredUserData&) const = default;
};

struct StoredSetting {
    std::optional<bool> mMusicStatus;
    std::optional<bool> mSoundStatus;
    std::optional<bool> mShowABC123;
    bool operator==(const StoredSetting&) const = default;
};

// Saved-level files. A stream whose move list is null reads as an empty history.
std::vector<std::uint8_t> EncodeLevelData(const core::LevelData& data);
engine::Result<core::LevelData> DecodeLevelData(std::span<const std::uint8_t> bytes);

// Shuffle files: a list of Move.
std::vector<std::uint8_t> EncodeMoveList(const std::vector<core::Move>& moves);
engine::Result<std::vector<core::Move>> DecodeMoveList(std::span<const std::uint8_t> bytes);

// Progress files: a list of Int32.
std::vector<std::uint8_t> EncodeIntList(const std::vector<std::int32_t>& values);
engine::Result<std::vector<std::int32_t>> DecodeIntList(std::span<const std::uint8_t> bytes);

// Seed files: one Int32.
std::vector<std::uint8_t> EncodeInt(std::int32_t value);
engine::Result<std::int32_t> DecodeInt(std::span<const std::uint8_t> bytes);

// The legacy "userdata" and "setting" records.
std::vector<std::uint8_t> EncodeUserData(const StoredUserData& data);
engine::Result<StoredUserData> DecodeUserData(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> EncodeSetting(const StoredSetting& setting);
engine::Result<StoredSetting> DecodeSetting(std::span<const std::uint8_t> bytes);

}  // namespace shell
