#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AssetBundle;
}
class AudioManager;
class LanguageManager;

// The process-wide game object: a component on the scene object "Game", kept across
// every scene load. It holds the bundles and managers that every screen reaches.
class Game : public engine::Component {
public:
    // The one instance, created on first use in the current world; null (and an error
    // line) when no world is running.
    static Game* Instance();

    // Raised once the loading task has finished; never lowered.
    static inline bool mIsReady = false;

    // Raised when the hint count changed outside a play screen's own code; the play
    // screen on show clears it and refreshes its hint display.
    bool mNeedingUpdateHintInfo = false;

    std::shared_ptr<engine::AssetBundle> mSoundAssetBundle;
    std::shared_ptr<engine::AssetBundle> mLanguageAssetBundle;
    engine::Ref<AudioManager> mAudioManager;
    engine::Ref<LanguageManager> mLanguageManager;

private:
    static inline engine::Ref<Game> mInstance;
};
