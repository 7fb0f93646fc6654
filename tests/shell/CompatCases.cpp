/*
 * Builds the table that the formatter tests loop over: a stream file name, a way to encode the
 * values, and a check that decodes a stream and describes the difference. Make and ReadOnly fill
 * the entries from sample values, the encode and decode functions of the shell and a function that
 * prints the type, and both get their check from Expect. The values must stay the same as those in
 * the .NET program, because streams are compared in both directions.
 */
#include "tests/shell/CompatCases.h"

#include <sstream>

#include "shell/StoredRecords.h"

namespace compat {
namespace {

constexpr auto kRow = core::BlockMoveDirection::Enum_Horizontal;
constexpr auto kColumn = core::BlockMoveDirection::Enum_Verticle;

// Covers a range of moves with a fixed formula: the first number runs from 0 to 80, the direction
// alternates between 1 and 2, and the last number runs from -8 to 8. For i = 12 they are 84 % 81 =
// 3, 1 and 12 - 8 = 4.
std::vector<core::Move> ThousandMoves() {
    std::vector<core::Move> moves;
    for (int i = 0; i < 1000; ++i) moves.push_back({i * 7 % 81, static_cast<core::BlockMoveDirection>(1 + i % 2), i % 17 - 8});
    return moves;
}

// 12.5 and 30.25 have exact binary forms, so they survive a round trip without rounding.
core::LevelData SavedLevel() {
    core::LevelData data;
    data.mLevelNumber = 12;
    data.mUserMoveList = {{7, kRow, -2}, {0, kColumn, 1}, {8, kColumn, -1}};
    data.mTimeSaved = 12.5f;
    data.mBestTime = 30.25f;
    data.mBestMoves = 17;
    data.mDisruptMoveCount = 2;
    return data;
}

std::string Text(const core::LevelData& data) {
    std::ostringstream text;
    text << "LevelData " << data.mLevelNumber << " [";
    for (const core::Move& move : data.mUserMoveList) text << move.ToMoveString() << " ";
    text << "] " << data.mTimeSaved << " " << data.mBestTime << " " << data.mBestMoves << " "
         << data.mDisruptMoveCount;
    return text.str();
}

// The returned check holds its own copies of the value and the functions, so it may outlive this
// call. A failed decode yields the decoder's error text, a match yields an empty string.
template <class T, class Decode, class Show>
std::function<std::string(std::span<const std::uint8_t>)> Expect(T expected, Decode decode, Show show) {
    return [=](std::span<const std::uint8_t> bytes) -> std::string {
        auto decoded = decode(bytes);
        if (!decoded) return decoded.error();
        if (*decoded == expected) return {};
        return "expected " + show(expected) + ", decoded " + show(*decoded);
    };
}

template <class T, class Encode, class Decode, class Show>
Case Make(std::string file, T value, Encode encode, Decode decode, Show show) {
    return {std::move(file), [=] { return encode(value); }, Expect(value, decode, show)};
}

// The null encoder becomes an empty std::function, which tests as false and lets callers skip the
// encoding.
template <class T, class Decode, class Show>
Case ReadOnly(std::string file, T value, Decode decode, Show show) {
    return {std::move(file), nullptr, Expect(value, decode, show)};
}

std::string ShowMoves(const std::vector<core::Move>& moves) {
    std::string text = "[";
    for (const core::Move& move : moves) text += move.ToMoveString() + " ";
    return text + "]";
}

std::string ShowInts(const std::vector<std::int32_t>& values) {
    std::string text = "[";
    for (std::int32_t value : values) text += std::to_string(value) + " ";
    return text + "]";
}

// An unset value prints as null, which keeps it apart from false or 0 in a message. The bool
// branch is needed because std::to_string would print true as 1.
template <class T>
std::string ShowBox(const std::optional<T>& value) {
    if (!value) return "null";
    if constexpr (std::is_same_v<T, bool>)
        return *value ? "true" : "false";
    else
        return std::to_string(*value);
}

std::string ShowUserData(const shell::StoredUserData& d) {
    return "UserData " + ShowBox(d.mHints) + " " + ShowBox(d.mPracticeMapSize) + " " +
           ShowBox(d.mPracticeLevelImageIsFromAsset) + " " + ShowBox(d.mPracticeLevelNumber) + " " +
           ShowBox(d.mBeginnerPassed);
}

std::string ShowSetting(const shell::StoredSetting& s) {
    return "Setting " + ShowBox(s.mMusicStatus) + " " + ShowBox(s.mSoundStatus) + " " +
           ShowBox(s.mShowABC123);
}

std::string ShowInt(std::int32_t value) {
    return std::to_string(value);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so pointers to its
// entries stay valid.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        Make("level_data", SavedLevel(), shell::EncodeLevelData, shell::DecodeLevelData, Text),
        Make("level_data_new", core::LevelData{}, shell::EncodeLevelData, shell::DecodeLevelData, Text),
        Make("moves_1000", ThousandMoves(), shell::EncodeMoveList, shell::DecodeMoveList, ShowMoves),
        Make("moves_empty", std::vector<core::Move>{}, shell::EncodeMoveList, shell::DecodeMoveList,
             ShowMoves),
        ReadOnly("moves_capacity", std::vector<core::Move>{{1, kRow, 1}, {2, kColumn, -2}, {3, kRow, 3}},
                 shell::DecodeMoveList, ShowMoves),
        Make("ints", std::vector<std::int32_t>{3, 1, 2}, shell::EncodeIntList, shell::DecodeIntList,
             ShowInts),
        Make("ints_empty", std::vector<std::int32_t>{}, shell::EncodeIntList, shell::DecodeIntList, ShowInts),
        ReadOnly("ints_capacity", std::vector<std::int32_t>{5, -6}, shell::DecodeIntList, ShowInts),
        Make("seed", 37, shell::EncodeInt, shell::DecodeInt, ShowInt),
        Make("seed_negative", -1, shell::EncodeInt, shell::DecodeInt, ShowInt),
        Make("userdata", shell::StoredUserData{std::nullopt, 5, false, std::nullopt, true},
             shell::EncodeUserData, shell::DecodeUserData, ShowUserData),
        Make("userdata_defaults", shell::StoredUserData{100, 3, true, 1, false}, shell::EncodeUserData,
             shell::DecodeUserData, ShowUserData),
        Make("setting", shell::StoredSetting{true, false, std::nullopt}, shell::EncodeSetting,
             shell::DecodeSetting, ShowSetting),
    };
    return cases;
}

}  // namespace compat
