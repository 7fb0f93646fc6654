/*
 * Recognises the names of replay files by their shape alone and turns a file's bytes into a
 * replay, refusing one that parses but fails the restore check.
 */
#include "shell/ReplayFile.h"

namespace shell {
namespace {

constexpr std::string_view kSuffix = ".replay";
constexpr std::size_t kStampLength = 16;  // "20261224T114809Z"

}  // namespace

bool IsReplayFileName(std::string_view name) {
    // A fitting name has 25 characters: 16 of stamp, a dash and one digit from 1 to 9, and 7 of
    // suffix. Testing the length first keeps the indexes below in range.
    if (name.size() != kStampLength + 2 + kSuffix.size() || !name.ends_with(kSuffix)) return false;
    for (std::size_t k = 0; k < kStampLength; ++k) {
        const char c = name[k];
        const bool expected = k == 8 ? c == 'T' : k == kStampLength - 1 ? c == 'Z' : c >= '0' && c <= '9';
        if (!expected) return false;
    }
    return name[kStampLength] == '-' && name[kStampLength + 1] >= '1' && name[kStampLength + 1] <= '9';
}

engine::Result<core::Replay> DecodeReplay(std::span<const std::uint8_t> bytes) {
    auto replay = core::ParseReplay(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!replay) return replay;
    if (engine::Status whole = core::CheckReplayRestores(*replay); !whole) return engine::Error{whole.error()};
    return replay;
}

}  // namespace shell
