#pragma once

#include <optional>
#include <string>

#include "core/Replay.h"

namespace shell {

// The replay the replay screen shows next, and the scene it goes back to.
struct ReplayToWatch {
    core::Replay replay;
    std::string backScene;
};

inline std::optional<ReplayToWatch> gReplayToWatch;

}  // namespace shell
