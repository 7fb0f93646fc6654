#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/base/Result.h"

// The campaign level opened last, in "last_level" ("SIZE LEVEL"), so that the home screen
// can offer to continue it.
namespace shell {

struct LastPlayed {
    int size = 0;
    int level = 0;
    bool operator==(const LastPlayed&) const = default;
};

inline const std::string kLastPlayedFileName = "last_level";

std::string EncodeLastPlayed(LastPlayed last);
// Anything but a size from 3 to 9 and a positive level is damage.
engine::Result<LastPlayed> DecodeLastPlayed(std::span<const std::uint8_t> bytes);

void StoreLastPlayed(LastPlayed last);
// None when the file is missing or damaged (then set aside).
std::optional<LastPlayed> LoadLastPlayed();

}  // namespace shell
