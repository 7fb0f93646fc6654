#pragma once

#include <string>

namespace engine {
class World;
}

// The authoring tool's scene; the game's own screens never open it.
inline const std::string kSceneNameDesign = "design";

// Two cards of inputs (create a file; show a file) and the shown file's moves below.
void BuildDesignScene(engine::World& world);
