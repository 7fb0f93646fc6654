/*
 * Keeps the one set of callbacks through which the services reach the game. Until Install is
 * called, and again after Reset, neutral defaults answer instead.
 */
#include "services/GameLink.h"

#include "engine/assets/AssetBundle.h"

namespace {

GameLink Unlinked() {
    // The entries go by position, so their order has to follow GameLink's; the last one is the
    // music bundle.
    return {[] { return false; },
            [] { return std::shared_ptr<engine::AssetBundle>(); },
            [] { return true; },
            []() -> AudioManager* { return nullptr; },
            [] { return std::string(); },
            [] { return std::string(); },
            [] {},
            [](float) {},
            [] { return std::shared_ptr<engine::AssetBundle>(); }};
}

GameLink& Stored() {
    static GameLink link = Unlinked();
    return link;
}

}  // namespace

const GameLink& GameLink::Current() { return Stored(); }

void GameLink::Install(GameLink link) {
    // Starting from the defaults means an empty callback is never stored, so callers can call each
    // one unchecked. Nothing is carried over from a link installed earlier.
    GameLink filled = Unlinked();
    if (link.isReady) filled.isReady = std::move(link.isReady);
    if (link.soundBundle) filled.soundBundle = std::move(link.soundBundle);
    if (link.isSoundOn) filled.isSoundOn = std::move(link.isSoundOn);
    if (link.audioManager) filled.audioManager = std::move(link.audioManager);
    if (link.interstitialAdUnitId) filled.interstitialAdUnitId = std::move(link.interstitialAdUnitId);
    if (link.videoAdUnitId) filled.videoAdUnitId = std::move(link.videoAdUnitId);
    if (link.rewardVideoHints) filled.rewardVideoHints = std::move(link.rewardVideoHints);
    if (link.setTimeOnLastInterstitialAdShown) {
        filled.setTimeOnLastInterstitialAdShown = std::move(link.setTimeOnLastInterstitialAdShown);
    }
    // Without a music bundle of its own the link takes music from the sound bundle, so soundBundle
    // has to be filled in before this line.
    filled.musicBundle = link.musicBundle ? std::move(link.musicBundle) : filled.soundBundle;
    Stored() = std::move(filled);
}

void GameLink::Reset() { Stored() = Unlinked(); }
