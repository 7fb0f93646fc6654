#pragma once

namespace engine {
class World;
}

// Registers every scene of the game with the world.
void RegisterGameScenes(engine::World& world);
