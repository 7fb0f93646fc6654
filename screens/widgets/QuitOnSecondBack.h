#pragma once

#include <optional>

namespace engine {
class World;
}

// The back key where it quits the game (home, the tutorial): a first press only says so in a
// toast, and a second one within two seconds quits, so a stray back gesture loses nothing.
class QuitOnSecondBack {
public:
    static constexpr double kSeconds = 2.0;

    // The back key reached the screen.
    void Press(engine::World& world);

private:
    std::optional<double> firstPress_;  // engine time, pauses counted
};
