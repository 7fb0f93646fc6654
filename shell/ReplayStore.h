#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Replay.h"
#include "engine/base/Result.h"
#include "shell/ReplayFile.h"

namespace shell {

// The replays folder keeps one file per won level, the newest kKeptReplays.
inline constexpr int kKeptReplays = 200;

std::string ReplaysFolderPath();

// Writes the replay of a solve made at `when` (the solves line's time) and removes the
// oldest beyond the kept number; the file's name for the solves line, or nothing (with a
// log line) when it could not be written.
std::optional<std::string> StoreReplay(const core::Replay& replay, std::string_view when);
// The replay the solves line names; a damaged one is set aside and refused with the reason.
engine::Result<core::Replay> LoadReplay(std::string_view name);

}  // namespace shell
