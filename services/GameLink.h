#pragma once

#include <functional>
#include <memory>

namespace engine {
class AssetBundle;
}
class AudioManager;

// What the services read of the game object above them. The game object installs its
// link when it is created, so this layer knows nothing of it; until then the link
// reads as a game that is not ready, has no sound bundle and no audio manager, with
// the sound switch on.
struct GameLink {
    std::function<bool()> isReady;
    std::function<std::shared_ptr<engine::AssetBundle>()> soundBundle;
    std::function<bool()> isSoundOn;
    std::function<AudioManager*()> audioManager;

    static const GameLink& Current();
    // Fields left empty keep the defaults above.
    static void Install(GameLink link);
    static void Reset();
};
