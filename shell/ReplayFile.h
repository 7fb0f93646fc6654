#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/Replay.h"
#include "engine/base/Result.h"

namespace shell {

// The replays folder in the data folder.
inline constexpr std::string_view kReplaysFolderName = "replays";

// Whether `name` is one the game gives its replay files ("20261224T114809Z-1.replay"):
// the only files of the replays folder that it reads or removes.
bool IsReplayFileName(std::string_view name);
// A replay file as the game reads it: parsed, and its moves make the picture whole.
engine::Result<core::Replay> DecodeReplay(std::span<const std::uint8_t> bytes);

}  // namespace shell
