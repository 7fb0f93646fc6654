#pragma once

namespace engine {
class World;
}

// The tutorial scene: the board with its hand, the counters, the tools and the win panel.
void BuildBeginnerScene(engine::World& world);
