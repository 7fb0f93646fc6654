#pragma once

namespace engine {
class World;
}

// The campaign scene "main": the chosen level with its records, tools, win panel and
// reset dialog.
void BuildMainScene(engine::World& world);
