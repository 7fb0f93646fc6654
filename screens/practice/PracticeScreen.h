#pragma once

namespace engine {
class World;
}

// Practice mode: the map size, the board with its counters and tools, the hint strategy,
// the choose panel with both picture lists, edit mode and the remove dialog, the win
// panel and, in development builds, the solver self-test.
void BuildPracticeScene(engine::World& world);
