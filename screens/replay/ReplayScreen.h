/*
 * Names the replay scene and declares the function that builds it.
 */
#pragma once

#include <string>

namespace engine {
class World;
}

inline const std::string kSceneNameReplay = "replay";

void BuildReplayScene(engine::World& world);
