#pragma once

namespace engine {
class World;
}

// The scene "home": the title, the four size cards, the practice entry, the map-size
// chooser, the switches, the level list panel and the developer tap areas.
void BuildHomeScene(engine::World& world);
