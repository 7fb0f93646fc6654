#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class AssetBundle;
}
class AudioManager;

// What the services read of the game object above them. The game object installs its
// link when it is created, so this layer knows nothing of it; until then the link
// reads as a game that is not ready, has no sound or music bundle and no audio manager, with
// the sound switch on, no advert unit ids, and nowhere to credit a rewarded video or
// to note the interstitial clock.
struct GameLink {
    std::function<bool()> isReady;
    std::function<std::shared_ptr<engine::AssetBundle>()> soundBundle;
    std::function<bool()> isSoundOn;
    std::function<AudioManager*()> audioManager;
    // The advert unit ids chosen when the user data was loaded.
    std::function<std::string()> interstitialAdUnitId;
    std::function<std::string()> videoAdUnitId;
    // Credits the hints of one watched rewarded video (saving the user data).
    std::function<void()> rewardVideoHints;
    // Restarts the interval before the next interstitial at this engine time.
    std::function<void(float)> setTimeOnLastInterstitialAdShown;
    // The bundle of the music, null while it is on its way; left empty, the sound bundle.
    std::function<std::shared_ptr<engine::AssetBundle>()> musicBundle;

    static const GameLink& Current();
    // Fields left empty keep the defaults above.
    static void Install(GameLink link);
    static void Reset();
};
